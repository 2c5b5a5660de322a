#ifndef KOV_PLATFORM_WINERROR_H
#define KOV_PLATFORM_WINERROR_H

// Windows error codes that the system reports or that the stand-ins return.
#define ERROR_SUCCESS 0L
#define NO_ERROR 0L

#endif
