#ifndef KOV_PLATFORM_EVENTLOG_EVENTLOGFILE_H
#define KOV_PLATFORM_EVENTLOG_EVENTLOGFILE_H

#include <string>
#include <vector>

#include "windows.h"

// The Application log: "eventlog/Application.log" under the platform state
// folder, one line per event, its fields separated by tabs:
//   time, process id, source, type, event id, category, insertion strings...
// Tabs, line ends and back slashes inside a field are escaped, so no text
// can add a field or a line. Each line is appended under an exclusive lock,
// so that writers never interleave; a symbolic link in the log's place, or in
// its folder's, is not followed.
class EventLogFile {
public:
    static bool append(const std::string& source, WORD type, WORD category, DWORD eventId,
                       const std::vector<std::string>& strings);

private:
    static std::string path();
    static std::string escape(const std::string& field);
    static std::string typeName(WORD type);
};

#endif
