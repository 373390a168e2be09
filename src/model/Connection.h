// The program's one connection to the records. The login makes it and the main window releases it.
#pragma once

#include "model/Services.h"

inline constexpr char DefaultPort[] = "12121";

inline std::unique_ptr<TRestClient> Client;
inline std::unique_ptr<ISiteService> SiteService;
inline std::unique_ptr<INodeService> NodeService;

// The six tables, as the server must hold them too.
TOrmModel CreateModel();

// To the server that Config names or, with none named and no fault in the settings files, to the local database.
TStatus ConnectToServer();
TStatus ConnectThrough(std::unique_ptr<ITransport> transport);

void Disconnect();
