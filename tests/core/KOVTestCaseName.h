#ifndef KOVTESTCASENAME_H
#define KOVTESTCASENAME_H

#include <ostream>
#include <string>

#include <gtest/gtest.h>

// Base of a row in a table of cases: its name names the test and stands for
// the row in test listings.
struct KOVTestCase {
    const char* name;
};

inline std::ostream& operator<<(std::ostream& out, const KOVTestCase& row)
{
    return out << row.name;
}

// Names each test of a parameterised table after its row.
struct KOVTestCaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& param) const
    {
        return param.param.name;
    }
};

#endif
