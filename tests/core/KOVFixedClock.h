#ifndef KOVFIXEDCLOCK_H
#define KOVFIXEDCLOCK_H

#include <cstdint>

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

    static void setNow(std::int64_t seconds)
    {
        instant() = seconds;
    }

private:
    static std::int64_t& instant()
    {
        static std::int64_t seconds = 0;
        return seconds;
    }

    static std::int64_t fixedNow()
    {
        return instant();
    }
};

#endif
