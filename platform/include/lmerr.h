#ifndef KOV_PLATFORM_LMERR_H
#define KOV_PLATFORM_LMERR_H

// Network management error codes that the logon check reports.
#define NERR_BASE 2100
#define NERR_BadUsername (NERR_BASE + 102)

#endif
