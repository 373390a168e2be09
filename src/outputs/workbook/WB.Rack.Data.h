// What the route sheets show: the site's racks and the cables that end on them, fresh from the server.
#pragma once

#include "platform/rest/RestClient.h"
#include "platform/sheet/Workbook.h"

// Adds the route sheets. When a cable has no place on its shelf, `assignmentLog` lists the cables up to that one.
TStatus BuildRackSheets(TWorkbook& workbook, TRestClient& client, TID siteID, std::string& assignmentLog);
