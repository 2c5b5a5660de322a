/*
 * Tests derive from this fixture and move time with setNow; the instant sits in one function-local
 * static, which SetUp resets to 0 before installing fixedNow and TearDown follows by passing null
 * as the source.
 */
#ifndef KOVFIXEDCLOCK_H
#define KOVFIXEDCLOCK_H

#include <ctime>

#include <gtest/gtest.h>

#include "KOVCalendarClock.h"

// Stops the calendars' clock at an instant the test chooses.
class KOVFixedClock : public ::testing::Test {
protected:
    void SetUp() override
    {
        setNow(0);
        KOVCalendarClock::replaceTimeSource(&fixedNow);
    }

    void TearDown() override
    {
        KOVCalendarClock::replaceTimeSource(nullptr);
    }

    static void setNow(std::time_t seconds)
    {
        instant() = seconds;
    }

private:
    static std::time_t& instant()
    {
        static std::time_t seconds = 0;
        return seconds;
    }

    static std::time_t fixedNow()
    {
        return instant();
    }
};

#endif
