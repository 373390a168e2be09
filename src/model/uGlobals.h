// What the whole program shares about this run: its folders, its user, and how it writes dates and numbers.
#pragma once

#include "platform/rest/Orm.h"
#include "platform/rest/TimeLog.h"

// Both end with a separator.
inline QString SettingsFolder;
inline QString CacheFolder;

inline std::string AppVersion;
inline bool UpdateStarted = false; // a downloaded setup has been started

inline TID CurrentUserID = 0;
inline bool UserMayEdit = false;

// The entries of the system ports dialog. The last ones are kept while the program runs.
struct TSysAddPorts_State {
    std::string Rack;
    int Shelf = 1;
    int SubShelf = -1;
    int Card = 1;
    int FirstPort = 1;
    int NumPorts = 1;
    std::string CustPort;
    std::string PortType = "TXO/RXI Port";
    std::string TermType = "LC/PC";
    std::string Notes;
};

inline TSysAddPorts_State SysAddPortsState;

// Names the two folders and makes them. One that cannot be made shows later, when a file is written.
void SetupFolders();

// Makes Config and Installation from the files of the settings folder.
void LoadSettings();

// The audit dates read the same whatever the system's format is. A time that was never set gives the empty text.
namespace AppFormatSettings {
std::string DateText(TTimeLog time);
std::string DateTimeText(TTimeLog time); // the time is left out at midnight
} // namespace AppFormatSettings

// A distance, in its shortest form and with the system's decimal separator.
std::string DecimalText(double number);
