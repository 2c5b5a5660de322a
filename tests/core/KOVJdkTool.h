#ifndef KOVJDKTOOL_H
#define KOVJDKTOOL_H

// The interoperability tool of tests/java/interop run with the JDK 17 java:
// what the JDK's own XMLDecoder and XMLEncoder make of a document, as the
// canonical dump of KOVInteropDump. The program defines KOV_JAVA_EXECUTABLE
// and KOV_INTEROP_JAR.
#include <string>

namespace KOVJdkTool {

struct ToolRun {
    int status;
    std::string output;
    std::string errors;
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& content);
std::string shellQuoted(const std::string& text);

// A file in the program's own work folder, removed when the program ends.
std::string workFile(const std::string& name);

// Runs the tool with these arguments; `name` names its error file.
ToolRun runTool(const std::string& arguments, const std::string& name);

// The JDK's dump of the document, or the tool's errors when it could not read it.
std::string jdkDumpOf(const std::string& utf8Document, const std::string& name);

}  // namespace KOVJdkTool

#endif
