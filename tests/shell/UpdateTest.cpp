// The update check and the download, against a real TLS server on loopback.

#include "model/uConfig.h"
#include "platform/base/Files.h"
#include "shell/BuildInfo.h"
#include "shell/HttpDownloader.h"
#include "shell/Startup.h"
#include "shell/UpdateInfo.h"
#include "shell/uUpdate.h"
#include "support/Gui.h"
#include "support/Programs.h"

#include <QDir>
#include <QProgressBar>
#include <QTest>

namespace {

// The version that most checks take as installed. Tests that go through RunDuctora use FileVersion
// instead.
const TVersRec Running{1, 0, 112};
const QString InfoFile = "WebUpdates/.UpdateInfo/DuctoraVersion.ini";

// Sets up a certificate, a local server and a temporary folder for each test. Tests publish files
// with Put and Announce, then list the windows they expect. The server reads from Home, so a file
// put there is at once available for download.
class Update : public TStoreTest {
protected:
    void SetUp() override
    {
        QProcess openssl;
        openssl.setWorkingDirectory(Home.path());
        openssl.startCommand("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -keyout key.pem "
                             "-out cert.pem -subj /CN=test -addext subjectAltName=IP:127.0.0.1");
        ASSERT_TRUE(openssl.waitForFinished());
        Server.start("/usr/bin/python3", {SourcePath("tests/data/update_server.py"), Home.path()});
        while (!Server.canReadLine()) // it may arrive in pieces
            ASSERT_TRUE(Server.waitForReadyRead());
        // The server's first line gives two ports, the one for TLS first and the one for plain
        // HTTP second.
        const QList<QByteArray> ports = Server.readLine().trimmed().split(' ');
        Location = "https://127.0.0.1:" + ports[0].toStdString() + '/';
        PlainLocation = "http://127.0.0.1:" + ports[1].toStdString() + '/';
        // Makes TLS connections from this process accept the test's certificate.
        qputenv("SSL_CERT_FILE", Home.filePath("cert.pem").toLocal8Bit());
        qputenv("no_proxy", "*");
        // The optional keeps a TMPDIR that was not set apart from one that was empty, so TearDown
        // can restore either.
        UsualTemp = qEnvironmentVariableIsSet("TMPDIR") ? std::optional(qgetenv("TMPDIR")) : std::nullopt;
        // Downloads go below Home, where the tests can find them and look at their permissions.
        qputenv("TMPDIR", Home.path().toLocal8Bit());

        // Stands in for the installer. It leaves a file behind, which proves that it was really
        // run.
        Put("real setup", "#!/bin/sh\ntouch \"$HOME/started\"\n");
        Checksum = FileSha256(Home.filePath("real setup"));
        // The published name leads to the real file through a redirect, so an ordinary download
        // has to follow one.
        Put("WebUpdates/Ductora/set up.exe.redirect", Location + "real%20setup");
    }

    void TearDown() override
    {
        // The environment belongs to the whole process, so a changed TMPDIR would reach the tests
        // that follow.
        if (UsualTemp)
            qputenv("TMPDIR", *UsualTemp);
        else
            qunsetenv("TMPDIR");
        Server.kill();
        Server.waitForFinished();
    }

    void Put(const QString& path, const std::string& content) const
    {
        QDir().mkpath(QFileInfo(Home.filePath(path)).path());
        ASSERT_OK(WriteWholeFile(Home.filePath(path), content));
    }

    // Publishes version 0.9 with the given revision. As 0.9.113 must count as newer than 1.0.112,
    // the revision alone decides. The spaces around one "=" and the missing last line end are
    // there for the reader to cope with.
    void Announce(int revision, const std::string& fileName, const std::string& checksum) const
    {
        Put(InfoFile,
            fmt::format("[VersInfo]\r\nMajor=0\r\nMinor=9\r\nRevision = {}\r\n[Win64]\r\nFileName={}\r\nChecksum={}",
                        revision, fileName, checksum));
    }

    static TStep Announcement(const std::string& running = "1.0.112", int revision = 113)
    {
        return Message(Format("New version found.\r\nYour version = %s\r\nNew version = 0.9.%d\r\n\r\n"
                              "New version will be downloaded and\r\nthe Setup will begin",
                              running, revision));
    }

    // Waits for the window to close by itself when the download ends or fails, for at most 30
    // seconds.
    static TStep Downloading()
    {
        return Dialog("Downloading New Setup", [](QWidget& window) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 30'000));
        });
    }

    // Compares part of the text, for messages whose wording is not wholly known. It presses no
    // button, so Drive closes the box.
    static TStep MessageWith(const QString& part)
    {
        return [part](QWidget& box) {
            EXPECT_THAT(box.property("text").toString().toStdString(), HasSubstr(part.toStdString()));
        };
    }

    // OfferUpdate must return false after these windows, whether or not a download was tried.
    void ExpectNoUpdate(const TSteps& steps) const
    {
        Drive([&] { EXPECT_FALSE(OfferUpdate(Location, Running)); }, steps);
    }

    QProcess Server;
    std::string Location, PlainLocation, Checksum;
    std::optional<QByteArray> UsualTemp; // TMPDIR as it was
};

TEST_F(Update, AVerifiedSetupIsStartedInPlaceOfTheLogin)
{
    // The revision has to exceed that of the actual build, which RunDuctora compares with.
    Announce(1'000'000, "set up.exe", Checksum);
    Installation->UpdateLocation = Location;
    ASSERT_OK(Installation->Save());
    // No login is listed, so a login window would be reported as unexpected.
    Drive(RunDuctora, {Announcement(FileVersion().Text(), 1'000'000), Downloading()});
    // The setup runs as a process of its own and may finish after RunDuctora has returned.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(Home.filePath("started")); }, 30'000));

    const QFileInfoList folders = QDir(Home.path()).entryInfoList({"Ductora*"});
    ASSERT_EQ(folders.size(), 1);
    // Others on the machine must be able neither to read the download folder nor to put a file in
    // it before the setup starts.
    EXPECT_FALSE(folders[0].permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther));
}

TEST_F(Update, IsNotLookedForWhileASettingsFileHasAFault)
{
    Announce(1'000'000, "set up.exe", Checksum);
    // What follows the fault may say that the location read before it is not the one.
    ASSERT_OK(WriteWholeFile(Installation->FilePath(), R"({"UpdateLocation": ")" + Location + R"(", "Update")"));
    const TStep login = Dialog(Format("Ductora %s - Login", FileVersion().Text()),
                               [](QWidget& dialog) { Press(dialog, Qt::Key_Escape); });
    // The login comes first, with no announcement before it, although a newer version is
    // published.
    Drive(RunDuctora, {login, Message("Login Cancelled")});
    EXPECT_FALSE(QFile::exists(Home.filePath("started")));
}

TEST_F(Update, OnlyAHigherRevisionFromATrustedServerCounts)
{
    EXPECT_FALSE(CheckForUpdate(Location, Running)); // nothing is published
    // An equal revision is no update: 112 against 112 gives false and 113 gives true.
    Announce(112, "set up.exe", Checksum);
    EXPECT_FALSE(CheckForUpdate(Location, Running));
    Announce(113, "set up.exe", Checksum);
    EXPECT_TRUE(CheckForUpdate(Location, Running));
    EXPECT_FALSE(CheckForUpdate(PlainLocation, Running));

    // A redirect is refused for the version file, even to the same server, though it is followed
    // for the setup.
    Put("moved/" + InfoFile + ".redirect", Location + InfoFile.toStdString());
    EXPECT_FALSE(CheckForUpdate(Location + "moved/", Running));
    // A server that never completes its answer must not hold up the start for good.
    Put("silent/" + InfoFile + ".stall", "");
    EXPECT_FALSE(CheckForUpdate(Location + "silent/", Running));

    // Without the test's certificate the same server is no longer accepted.
    qunsetenv("SSL_CERT_FILE");
    EXPECT_FALSE(CheckForUpdate(Location, Running));
}

TEST_F(Update, ASetupThatIsNotExactlyThePublishedOneIsNotStarted)
{
    // The checksum must match exactly. The right digits in upper case are refused, and so is an
    // empty one, which must not mean "do not check".
    for (const std::string& checksum : {UpperAscii(Checksum), std::string()}) {
        Announce(113, "set up.exe", checksum);
        ExpectNoUpdate({Announcement(), Downloading()});
    }
    // Folder parts with either slash, a drive letter and ".." are refused before anything is
    // downloaded, so no Downloading step is listed.
    for (const char* name : {"../real setup", "..\\x.exe", "C:x.exe", ".."}) {
        Announce(113, name, Checksum);
        ExpectNoUpdate({Announcement(), MessageWith("is not a plain file name")});
    }
    // An empty name ends the matter after the announcement, with no further message.
    Announce(113, "", Checksum);
    ExpectNoUpdate({Announcement()});
    Announce(113, "missing.exe", Checksum);
    ExpectNoUpdate({Announcement(), Downloading(), MessageWith("status 404")});

    // To plain HTTP, and to a name that the certificate does not cover.
    Announce(113, "set up.exe", Checksum);
    for (const std::string& target : {PlainLocation, Qs(Location).replace("127.0.0.1", "localhost").toStdString()}) {
        // Replaces the redirect from SetUp. The file and its checksum are right, so the way it is
        // fetched must be the cause of the refusal.
        Put("WebUpdates/Ductora/set up.exe.redirect", target + "real%20setup");
        ExpectNoUpdate({Announcement(), Downloading(), MessageWith("The download failed")});
    }
}

TEST_F(Update, CancelEndsAStalledDownload)
{
    Announce(113, "big.exe", Checksum);
    Put("WebUpdates/Ductora/big.exe.stall", "");
    const TStep cancel = Dialog("Downloading New Setup", [](QWidget& window) {
        const auto arrived = [&] {
            // 1000 of 5000000000 bytes rounds to 0%. The total does not fit in 32 bits.
            return TextIn(window, "FStatusPanel") == "Download @ 0% (1000 of 5000000000 bytes)";
        };
        EXPECT_TRUE(QTest::qWaitFor(arrived, 30'000));
        Click(window, "btn_Cancel");
    });
    ExpectNoUpdate({Announcement(), cancel, Message("Download terminated by user")});
}

TEST(DownloadWindow, CountsBeyondTwoGigabytesAndWithoutALength)
{
    THttpDownloader window("Download");
    // Both numbers exceed 2147483647, the largest signed 32-bit value, and 3000000000 of
    // 4000000000 must still give 75%.
    window.UpdateProgress(3'000'000'000, 4'000'000'000);
    EXPECT_EQ(TextIn(window, "FStatusPanel"), "Download @ 75% (3000000000 of 4000000000 bytes)");
    EXPECT_EQ(Find<QProgressBar>(window, "FProgressBar").text(), "75%");
    // A total of -1 means that the length is unknown, so there is no percentage and the bar is
    // hidden.
    window.UpdateProgress(5, -1);
    EXPECT_EQ(TextIn(window, "FStatusPanel"), "Downloaded 5 bytes");
    // The window is never shown, so isVisible would be false in any case. isHidden tells that the
    // bar itself was hidden.
    EXPECT_TRUE(Find(window, "FProgressBar").isHidden());
}

} // namespace
