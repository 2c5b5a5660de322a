#ifndef KOV_SERVICE_INSTALLER_KOVSVCCONSOLE_H
#define KOV_SERVICE_INSTALLER_KOVSVCCONSOLE_H

// What the installer needs of its process and console where the platforms
// differ; each platform has a source file of its own.

// Overwrites the argument where the system keeps the process's command line,
// so that other processes can no longer read it there.
void wipeArgument(char* argument);
// Turns off (false) or back on (true) the echo of standard input when it is
// a terminal; false when it is none and nothing was changed.
bool setInputEcho(bool on);

#endif
