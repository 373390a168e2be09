"""update_server.py FOLDER: serves FOLDER over HTTPS and over plain HTTP on free loopback ports, which it prints.

FOLDER holds cert.pem and key.pem. A file NAME.redirect holds where NAME has moved to; NAME.stall makes NAME announce
5 GB, send 1000 bytes and fall silent.
"""
import http.server
import os
import pathlib
import ssl
import sys
import threading
import time
import urllib.parse


class Handler(http.server.SimpleHTTPRequestHandler):
    def do_GET(self):
        name = "." + urllib.parse.unquote(self.path)
        if os.path.exists(name + ".redirect"):
            self.send_response(302)
            self.send_header("Location", pathlib.Path(name + ".redirect").read_text())
            self.end_headers()
        elif os.path.exists(name + ".stall"):
            self.send_response(200)
            self.send_header("Content-Length", "5000000000")
            self.end_headers()
            self.wfile.write(bytes(1000))
            time.sleep(600)
        else:
            super().do_GET()

    def log_message(self, *_):
        pass


os.chdir(sys.argv[1])
secure, plain = (http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler) for _ in range(2))
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain("cert.pem", "key.pem")
secure.socket = context.wrap_socket(secure.socket, server_side=True)
print(secure.server_port, plain.server_port, flush=True)
threading.Thread(target=plain.serve_forever, daemon=True).start()
secure.serve_forever()
