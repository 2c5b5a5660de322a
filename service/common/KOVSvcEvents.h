#ifndef KOV_SERVICE_COMMON_KOVSVCEVENTS_H
#define KOV_SERVICE_COMMON_KOVSVCEVENTS_H

#include <cstdint>

// Message numbers of the service's message library: bits 30 and 31 are 01
// for information and 11 for error.
const uint32_t EVENT_SERVICE_STARTING = 0x40000100;
const uint32_t EVENT_SERVICE_RUNNING = 0x40000101;
const uint32_t EVENT_SERVICE_STOP_REQUESTED = 0x40000111;
const uint32_t EVENT_SERVICE_STOPPED = 0x40001000;
const uint32_t EVENT_JAVA_MAIN_FAILED = 0xC0000110;
const uint32_t EVENT_SYSTEM_EXIT_FAILED = 0xC0001001;
const uint32_t EVENT_MISSING_PROPERTY = 0xC0001010;

#endif
