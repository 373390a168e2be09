// The workbook's cable sheets: one for each OSP and each IFC cable of the site, made from the cache alone.
#pragma once

#include "model/uSiteData.h"
#include "platform/sheet/Workbook.h"

// An OSP cable is named for its far end, as seen from the site with this STAC.
std::string CableSheetName(const TOrmNode& cable, const std::string& siteStac);

// Each stops at the first cable that cannot have a sheet.
TStatus WriteOSPSheets(TWorkbook& workbook, const TSiteData& site);
TStatus WriteIFCSheets(TWorkbook& workbook, const TSiteData& site);
