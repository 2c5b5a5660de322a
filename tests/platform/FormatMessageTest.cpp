#include <gtest/gtest.h>

#include <string>

#include "lmerr.h"
#include "windows.h"

namespace {

// The flags for a plain lookup: the call allocates the buffer, takes the text from the system's
// table and leaves inserts such as %1 as they are. Tests add or remove single flags from this set.
constexpr DWORD systemText = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;

// What a caller of FormatMessageW with an allocated buffer gets back.
struct Formatted {
    // Characters in the text without the terminator, or 0 when the call failed.
    DWORD length;
    // The last error straight after the call; formatAllocated resets it to ERROR_SUCCESS first.
    DWORD error;
    // A copy of the message, empty when the call failed, which stays valid after the system's
    // buffer is freed.
    std::u16string text;
    // Whether the pointer was non-null after the call. It starts out non-null, so false proves
    // that the call cleared it.
    bool bufferSet;
};

// Makes one call with an allocated buffer and returns all that can be seen of it. The flags must
// include FORMAT_MESSAGE_ALLOCATE_BUFFER, because the address of a pointer is passed where the
// text would otherwise go.
Formatted formatAllocated(DWORD flags, DWORD code, DWORD language = 0, DWORD minimumSize = 0) {
    LPWSTR buffer = reinterpret_cast<LPWSTR>(&flags);  // a stale value the call must replace
    SetLastError(ERROR_SUCCESS);
    // With an allocated buffer the parameter is really a pointer to a pointer, hence the cast of
    // &buffer to LPWSTR.
    const DWORD length = FormatMessageW(flags, nullptr, code, language, reinterpret_cast<LPWSTR>(&buffer),
                                        minimumSize, nullptr);
    // Captures the error before LocalFree or the string's allocation below can change it.
    Formatted result{length, GetLastError(), {}, buffer != nullptr};
    // A length of 0 with a pointer still set would mean that the stale value was left in place.
    // That points at a local variable, so it must be neither read nor freed.
    if (buffer != nullptr && length > 0) {
        // Copies by the returned length instead of up to the NUL, so a wrong length shows up in
        // the text as well.
        result.text.assign(buffer, length);
        // LocalFree answers null on success and the pointer itself on failure.
        EXPECT_EQ(LocalFree(buffer), nullptr);
    }
    return result;
}

// One row of the table below: a macro as the header defines it, next to the number and text
// expected for it.
struct SystemMessageCase {
    // The macro's spelling, used both as the test's name and when a failing parameter is printed.
    const char* name;
    // What the header makes of the macro, to be compared with code.
    DWORD macroValue;
    // The number written out by hand. It is also the code passed to FormatMessageW, so a wrong
    // macro does not disturb the check of the text.
    DWORD code;
    const char16_t* text;
};

// GoogleTest finds this by argument-dependent lookup and prints the macro's name instead of the
// raw bytes of the struct.
void PrintTo(const SystemMessageCase& c, std::ostream* os) { *os << c.name; }

// Fills the first three fields of a row from one macro name: KOV_CODE(ERROR_INVALID_DATA, 13)
// becomes "ERROR_INVALID_DATA", static_cast<DWORD>(ERROR_INVALID_DATA), 13. The # operator takes
// the argument unexpanded, so the name stays readable instead of turning into the number.
#define KOV_CODE(macro, number) #macro, static_cast<DWORD>(macro), number

// Names must be unique, since each becomes a test name; numbers may repeat, as ERROR_SUCCESS and
// NO_ERROR are both 0. Texts may repeat too: 5005, 5036 and 5071 share one. The %1 and %2 in the
// rows for 193 and 317 are expected literally, because the lookup ignores inserts. A text ends in
// CR LF, which the test checks separately.
const SystemMessageCase systemMessages[] = {
    {KOV_CODE(ERROR_SUCCESS, 0), u"The operation completed successfully.\r\n"},
    {KOV_CODE(NO_ERROR, 0), u"The operation completed successfully.\r\n"},
    {KOV_CODE(ERROR_INVALID_FUNCTION, 1), u"Incorrect function.\r\n"},
    {KOV_CODE(ERROR_INVALID_DATA, 13), u"The data is invalid.\r\n"},
    {KOV_CODE(RPC_S_SERVER_UNAVAILABLE, 1722), u"The RPC server is unavailable.\r\n"},
    {KOV_CODE(ERROR_CLUSTER_NODE_DOWN, 5050), u"The cluster node is down.\r\n"},
    {KOV_CODE(ERROR_CLUSTER_NODE_NOT_PAUSED, 5058), u"The cluster node is not paused.\r\n"},
    {KOV_CODE(ERROR_CLUSTER_NODE_PAUSED, 5070), u"The cluster node is paused.\r\n"},
    {KOV_CODE(ERROR_NODE_CANT_HOST_RESOURCE, 5071), u"A cluster node is not available for this operation.\r\n"},
    {KOV_CODE(ERROR_CLUSTER_RESOURCE_TYPE_NOT_FOUND, 5078), u"The specified resource type was not found.\r\n"},
    {KOV_CODE(ERROR_FILE_NOT_FOUND, 2), u"The system cannot find the file specified.\r\n"},
    {KOV_CODE(ERROR_ACCESS_DENIED, 5), u"Access is denied.\r\n"},
    {KOV_CODE(ERROR_INVALID_HANDLE, 6), u"The handle is invalid.\r\n"},
    {KOV_CODE(ERROR_NOT_ENOUGH_MEMORY, 8), u"Not enough memory resources are available to process this command.\r\n"},
    {KOV_CODE(ERROR_NOT_SUPPORTED, 50), u"The request is not supported.\r\n"},
    {KOV_CODE(ERROR_INVALID_PARAMETER, 87), u"The parameter is incorrect.\r\n"},
    {KOV_CODE(ERROR_INSUFFICIENT_BUFFER, 122), u"The data area passed to a system call is too small.\r\n"},
    {KOV_CODE(ERROR_MOD_NOT_FOUND, 126), u"The specified module could not be found.\r\n"},
    {KOV_CODE(ERROR_PROC_NOT_FOUND, 127), u"The specified procedure could not be found.\r\n"},
    {KOV_CODE(ERROR_BAD_EXE_FORMAT, 193), u"%1 is not a valid Win32 application.\r\n"},
    {KOV_CODE(ERROR_MORE_DATA, 234), u"More data is available.\r\n"},
    {KOV_CODE(WAIT_TIMEOUT, 258), u"The wait operation timed out.\r\n"},
    {KOV_CODE(ERROR_NO_MORE_ITEMS, 259), u"No more data is available.\r\n"},
    {KOV_CODE(ERROR_MR_MID_NOT_FOUND, 317),
     u"The system cannot find message text for message number 0x%1 in the message file for %2.\r\n"},
    {KOV_CODE(ERROR_IO_PENDING, 997), u"Overlapped I/O operation is in progress.\r\n"},
    {KOV_CODE(ERROR_NO_UNICODE_TRANSLATION, 1113),
     u"No mapping for the Unicode character exists in the target multi-byte code page.\r\n"},
    {KOV_CODE(ERROR_LOGON_FAILURE, 1326), u"The user name or password is incorrect.\r\n"},
    {KOV_CODE(ERROR_PASSWORD_EXPIRED, 1330), u"The password for this account has expired.\r\n"},
    {KOV_CODE(ERROR_ACCOUNT_DISABLED, 1331),
     u"This user can't sign in because this account is currently disabled.\r\n"},
    {KOV_CODE(ERROR_LOGON_TYPE_NOT_GRANTED, 1385),
     u"Logon failure: the user has not been granted the requested logon type at this computer.\r\n"},
    {KOV_CODE(ERROR_ACCOUNT_EXPIRED, 1793), u"The user's account has expired.\r\n"},
    {KOV_CODE(ERROR_RESOURCE_LANG_NOT_FOUND, 1815),
     u"The specified resource language ID cannot be found in the image file.\r\n"},
    {KOV_CODE(ERROR_PASSWORD_MUST_CHANGE, 1907), u"The user's password must be changed before signing in.\r\n"},
    {KOV_CODE(ERROR_ACCOUNT_LOCKED_OUT, 1909),
     u"The referenced account is currently locked out and may not be logged on to.\r\n"},
    {KOV_CODE(NERR_BadUsername, 2202), u"The specified username is invalid.\r\n"},
    {KOV_CODE(ERROR_DEPENDENT_RESOURCE_EXISTS, 5001),
     u"The cluster resource cannot be moved to another group because other resources are dependent on it.\r\n"},
    {KOV_CODE(ERROR_DEPENDENCY_NOT_FOUND, 5002), u"The cluster resource dependency cannot be found.\r\n"},
    {KOV_CODE(ERROR_DEPENDENCY_ALREADY_EXISTS, 5003),
     u"The cluster resource cannot be made dependent on the specified resource because it is already dependent.\r\n"},
    {KOV_CODE(ERROR_RESOURCE_NOT_ONLINE, 5004), u"The cluster resource is not online.\r\n"},
    {KOV_CODE(ERROR_HOST_NODE_NOT_AVAILABLE, 5005), u"A cluster node is not available for this operation.\r\n"},
    {KOV_CODE(ERROR_RESOURCE_NOT_AVAILABLE, 5006), u"The cluster resource is not available.\r\n"},
    {KOV_CODE(ERROR_RESOURCE_NOT_FOUND, 5007), u"The cluster resource could not be found.\r\n"},
    {KOV_CODE(ERROR_SHUTDOWN_CLUSTER, 5008), u"The cluster is being shut down.\r\n"},
    {KOV_CODE(ERROR_CANT_EVICT_ACTIVE_NODE, 5009),
     u"A cluster node cannot be evicted from the cluster unless the node is down or it is the last node.\r\n"},
    {KOV_CODE(ERROR_OBJECT_ALREADY_EXISTS, 5010), u"The object already exists.\r\n"},
    {KOV_CODE(ERROR_OBJECT_IN_LIST, 5011), u"The object is already in the list.\r\n"},
    {KOV_CODE(ERROR_GROUP_NOT_AVAILABLE, 5012), u"The cluster group is not available for any new requests.\r\n"},
    {KOV_CODE(ERROR_GROUP_NOT_FOUND, 5013), u"The cluster group could not be found.\r\n"},
    {KOV_CODE(ERROR_GROUP_NOT_ONLINE, 5014),
     u"The operation could not be completed because the cluster group is not online.\r\n"},
    {KOV_CODE(ERROR_HOST_NODE_NOT_RESOURCE_OWNER, 5015),
     u"The operation failed because either the specified cluster node is not the owner of the resource, or the node "
     u"is not a possible owner of the resource.\r\n"},
    {KOV_CODE(ERROR_HOST_NODE_NOT_GROUP_OWNER, 5016),
     u"The operation failed because either the specified cluster node is not the owner of the group, or the node is "
     u"not a possible owner of the group.\r\n"},
    {KOV_CODE(ERROR_RESMON_CREATE_FAILED, 5017),
     u"The cluster resource could not be created in the specified resource monitor.\r\n"},
    {KOV_CODE(ERROR_RESMON_ONLINE_FAILED, 5018),
     u"The cluster resource could not be brought online by the resource monitor.\r\n"},
    {KOV_CODE(ERROR_RESOURCE_ONLINE, 5019),
     u"The operation could not be completed because the cluster resource is online.\r\n"},
    {KOV_CODE(ERROR_QUORUM_RESOURCE, 5020),
     u"The cluster resource could not be deleted or brought offline because it is the quorum resource.\r\n"},
    {KOV_CODE(ERROR_NOT_QUORUM_CAPABLE, 5021),
     u"The cluster could not make the specified resource a quorum resource because it is not capable of being a "
     u"quorum resource.\r\n"},
    {KOV_CODE(ERROR_CLUSTER_SHUTTING_DOWN, 5022), u"The cluster software is shutting down.\r\n"},
    {KOV_CODE(ERROR_INVALID_STATE, 5023),
     u"The group or resource is not in the correct state to perform the requested operation.\r\n"},
    {KOV_CODE(ERROR_RESOURCE_PROPERTIES_STORED, 5024),
     u"The properties were stored but not all changes will take effect until the next time the resource is brought "
     u"online.\r\n"},
    {KOV_CODE(ERROR_NOT_QUORUM_CLASS, 5025),
     u"The cluster could not make the specified resource a quorum resource because it does not belong to a shared "
     u"storage class.\r\n"},
    {KOV_CODE(ERROR_CORE_RESOURCE, 5026), u"The cluster resource could not be deleted since it is a core resource.\r\n"},
    {KOV_CODE(ERROR_QUORUM_RESOURCE_ONLINE_FAILED, 5027), u"The quorum resource failed to come online.\r\n"},
    {KOV_CODE(ERROR_QUORUMLOG_OPEN_FAILED, 5028), u"The quorum log could not be created or mounted successfully.\r\n"},
    {KOV_CODE(ERROR_CLUSTERLOG_CORRUPT, 5029), u"The cluster log is corrupt.\r\n"},
    {KOV_CODE(ERROR_CLUSTERLOG_RECORD_EXCEEDS_MAXSIZE, 5030),
     u"The record could not be written to the cluster log since it exceeds the maximum size.\r\n"},
    {KOV_CODE(ERROR_CLUSTERLOG_EXCEEDS_MAXSIZE, 5031), u"The cluster log exceeds its maximum size.\r\n"},
    {KOV_CODE(ERROR_CLUSTERLOG_CHKPOINT_NOT_FOUND, 5032), u"No checkpoint record was found in the cluster log.\r\n"},
    {KOV_CODE(ERROR_CLUSTERLOG_NOT_ENOUGH_SPACE, 5033),
     u"The minimum required disk space needed for logging is not available.\r\n"},
    {KOV_CODE(ERROR_QUORUM_OWNER_ALIVE, 5034),
     u"The cluster node failed to take control of the quorum resource because the resource is owned by another "
     u"active node.\r\n"},
    {KOV_CODE(ERROR_NETWORK_NOT_AVAILABLE, 5035), u"A cluster network is not available for this operation.\r\n"},
    {KOV_CODE(ERROR_NODE_NOT_AVAILABLE, 5036), u"A cluster node is not available for this operation.\r\n"},
    {KOV_CODE(ERROR_ALL_NODES_NOT_AVAILABLE, 5037), u"All cluster nodes must be running to perform this operation.\r\n"},
    {KOV_CODE(ERROR_RESOURCE_FAILED, 5038), u"A cluster resource failed.\r\n"},
    {KOV_CODE(ERROR_CLUSTER_INVALID_NODE, 5039), u"The cluster node is not valid.\r\n"},
    {KOV_CODE(ERROR_CLUSTER_NODE_EXISTS, 5040), u"The cluster node already exists.\r\n"},
    {KOV_CODE(ERROR_CLUSTER_JOIN_IN_PROGRESS, 5041), u"A node is in the process of joining the cluster.\r\n"},
    {KOV_CODE(ERROR_CLUSTER_NODE_NOT_FOUND, 5042), u"The cluster node was not found.\r\n"},
    {KOV_CODE(ERROR_CLUSTER_LOCAL_NODE_NOT_FOUND, 5043), u"The cluster local node information was not found.\r\n"},
    {KOV_CODE(ERROR_CLUSTER_NETWORK_EXISTS, 5044), u"The cluster network already exists.\r\n"},
    {KOV_CODE(ERROR_CLUSTER_NETWORK_NOT_FOUND, 5045), u"The cluster network was not found.\r\n"},
    {KOV_CODE(ERROR_CLUSTER_NETINTERFACE_EXISTS, 5046), u"The cluster network interface already exists.\r\n"},
    {KOV_CODE(ERROR_CLUSTER_NETINTERFACE_NOT_FOUND, 5047), u"The cluster network interface was not found.\r\n"},
};

#undef KOV_CODE

class SystemMessageTest : public ::testing::TestWithParam<SystemMessageCase> {};

// Checks the header and the message table together: the macro must equal the written number, and
// that number must yield the text. The length must count the CR LF but not the terminator.
TEST_P(SystemMessageTest, MacroHasTheWindowsValueAndTextIsTheSystemsOwnEndingInCrLf) {
    EXPECT_EQ(GetParam().macroValue, GetParam().code);
    const Formatted formatted = formatAllocated(systemText, GetParam().code);
    const std::u16string expected = GetParam().text;
    EXPECT_EQ(formatted.text, expected);
    EXPECT_EQ(formatted.length, expected.size());
    // Has to stop the test, since size() - 2 would wrap around for a shorter text and substr would
    // throw.
    ASSERT_GE(formatted.text.size(), 2u);
    EXPECT_EQ(formatted.text.substr(formatted.text.size() - 2), u"\r\n");
}

// Makes one test per row, named after the macro. GoogleTest accepts only letters, digits and
// underscores in such a name, which macro names satisfy.
INSTANTIATE_TEST_SUITE_P(AllCodes, SystemMessageTest, ::testing::ValuesIn(systemMessages),
                         [](const ::testing::TestParamInfo<SystemMessageCase>& param) {
                             return std::string(param.param.name);
                         });

// The codes lie in gaps and at the edges of the table: 3 between 2 and 5, 2201 just below 2202,
// 4999 and 5000 just below 5001, 5048 just above 5047. 0x80070005 is the HRESULT form of
// ERROR_ACCESS_DENIED, which must not be reduced to 5 and answered with its text.
TEST(FormatMessageTest, UnknownCodesFailWithMessageNotFoundAndNoBuffer) {
    for (DWORD code : {9999u, 3u, 4999u, 5000u, 5048u, 2201u, 0x80070005u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(code);
        const Formatted formatted = formatAllocated(systemText, code);
        EXPECT_EQ(formatted.length, 0u);
        EXPECT_EQ(formatted.error, static_cast<DWORD>(ERROR_MR_MID_NOT_FOUND));
        // The stale pointer must have been set to null, so that a caller who frees it regardless
        // frees nothing.
        EXPECT_FALSE(formatted.bufferSet);
    }
}

// No argument array is passed, so a text with an insert cannot be completed. Without the ignore
// flag the call must fail instead of returning a half-finished message.
TEST(FormatMessageTest, InsertsAreRefusedUnlessIgnored) {
    const DWORD withoutIgnore = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM;
    // The text for 193 begins with %1, which makes it the failing example.
    const Formatted withInsert = formatAllocated(withoutIgnore, ERROR_BAD_EXE_FORMAT);
    EXPECT_EQ(withInsert.length, 0u);
    EXPECT_EQ(withInsert.error, static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(withInsert.bufferSet);

    // The same flags succeed for a text without inserts, so it is the %1 that was refused and not
    // the missing flag.
    const Formatted withoutInsert = formatAllocated(withoutIgnore, ERROR_MOD_NOT_FOUND);
    EXPECT_EQ(withoutInsert.text, u"The specified module could not be found.\r\n");
}

TEST(FormatMessageTest, AllocatedBufferHoldsAtLeastTheMinimumAsked) {
    // Far more than the 19 characters of the text, so a buffer sized only for the message would be
    // too small for the write at index 299 below.
    const DWORD minimum = 300;
    LPWSTR buffer = nullptr;
    const DWORD length = FormatMessageW(systemText, nullptr, ERROR_ACCESS_DENIED, 0,
                                        reinterpret_cast<LPWSTR>(&buffer), minimum, nullptr);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(std::u16string(buffer, length), u"Access is denied.\r\n");
    buffer[minimum - 1] = u'x';  // the whole minimum is the caller's to use
    EXPECT_EQ(LocalFree(buffer), nullptr);
}

// Covers calls without FORMAT_MESSAGE_ALLOCATE_BUFFER, where the text goes straight into memory
// that the caller owns and size is a limit instead of a minimum.
class CallerBufferTest : public ::testing::Test {
protected:
    static constexpr DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    // 29 characters including CR LF, so a buffer needs room for 30 with the terminator.
    const std::u16string expected = u"The parameter is incorrect.\r\n";

    // The buffer really has 64 characters whatever size claims, so writes past the claimed size
    // land in memory the test owns and replace a visible #. Sizes passed here must not exceed 64.
    DWORD formatInto(DWORD size) {
        buffer.assign(64, u'#');
        SetLastError(ERROR_SUCCESS);
        return FormatMessageW(flags, nullptr, ERROR_INVALID_PARAMETER, 0, buffer.data(), size, nullptr);
    }
    std::u16string buffer;
};

TEST_F(CallerBufferTest, TextAndTerminatorFillAnExactBuffer) {
    // 29 characters and the NUL make 30, the smallest size that succeeds.
    const DWORD size = static_cast<DWORD>(expected.size() + 1);
    EXPECT_EQ(formatInto(size), expected.size());
    // The comparison includes the terminator at index 29.
    EXPECT_EQ(buffer.substr(0, size), expected + u'\0');
    // Index 30 is the first one beyond the claimed size and must still hold the filler.
    EXPECT_EQ(buffer[size], u'#');
}

// Size 29 holds the text but not its NUL, and 1 and 0 are the extremes. In each case nothing may
// be written, not even a shortened text.
TEST_F(CallerBufferTest, BufferWithoutRoomForTheTerminatorIsTooSmallAndUntouched) {
    for (DWORD size : {static_cast<DWORD>(expected.size()), 1u, 0u}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(formatInto(size), 0u);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
        EXPECT_EQ(buffer, std::u16string(64, u'#'));
    }
}

// Null is refused in both meanings of the parameter: as the place to store an allocated pointer
// and as the text buffer itself. The code 0 has a text and the size 64 is ample, so nothing else
// can cause the failure.
TEST(FormatMessageTest, NullBufferIsAnInvalidParameter) {
    for (DWORD flags : {systemText, systemText & ~DWORD{FORMAT_MESSAGE_ALLOCATE_BUFFER}}) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(FormatMessageW(flags, nullptr, ERROR_SUCCESS, 0, nullptr, 64, nullptr), 0u);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
}

// One language identifier and whether the message table should answer for it.
struct LanguageCase {
    const char* name;
    DWORD language;
    // True when the English text is expected, false when the call must fail with
    // ERROR_RESOURCE_LANG_NOT_FOUND.
    bool carried;
};

// A language identifier keeps the primary language in its low 10 bits and the sublanguage above
// them. 0x0809 is therefore primary 9, English, with sublanguage 2, and gets the same text as the
// United States form. 0x00010409 has a valid English low word but a bit set above it, and must be
// refused instead of being cut to 16 bits.
TEST(FormatMessageTest, EnglishAndTheDefaultLanguagesAreCarriedOthersAreNot) {
    const LanguageCase cases[] = {
        {"search order", 0, true},
        {"user default", MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), true},
        {"system default", MAKELANGID(LANG_NEUTRAL, SUBLANG_SYS_DEFAULT), true},
        {"English (United States)", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), true},
        {"English (United Kingdom)", 0x0809, true},
        {"German (Germany)", 0x0407, false},
        {"French (France)", 0x040c, false},
        {"English in the high word", 0x00010409, false},
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // ERROR_FILE_NOT_FOUND has a text, so a failure here is due to the language. It is
        // reported with a code of its own, apart from the one for an unknown message.
        const Formatted formatted = formatAllocated(systemText, ERROR_FILE_NOT_FOUND, c.language);
        if (c.carried) {
            EXPECT_EQ(formatted.text, u"The system cannot find the file specified.\r\n");
        } else {
            EXPECT_EQ(formatted.length, 0u);
            EXPECT_EQ(formatted.error, static_cast<DWORD>(ERROR_RESOURCE_LANG_NOT_FOUND));
        }
    }
}

// A set of flags that must be refused, with the error that tells why.
struct FlagsCase {
    const char* name;
    DWORD flags;
    DWORD error;
};

TEST(FormatMessageTest, MessageSourcesOtherThanTheSystemAndLineWidthsAreRefused) {
    const FlagsCase cases[] = {
        {"no source", FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS, ERROR_INVALID_PARAMETER},
        {"from a string", systemText | FORMAT_MESSAGE_FROM_STRING, ERROR_NOT_SUPPORTED},
        {"from a module", systemText | FORMAT_MESSAGE_FROM_HMODULE, ERROR_NOT_SUPPORTED},
        {"line width", systemText | 80, ERROR_NOT_SUPPORTED},
        {"no line breaks", systemText | FORMAT_MESSAGE_MAX_WIDTH_MASK, ERROR_NOT_SUPPORTED},
    };
    for (const FlagsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Code 0 has a text, so it is the flags alone that make the call fail.
        const Formatted formatted = formatAllocated(c.flags, ERROR_SUCCESS);
        EXPECT_EQ(formatted.length, 0u);
        EXPECT_EQ(formatted.error, c.error);
        // The pointer must be cleared on these early refusals too, not only when a lookup fails.
        EXPECT_FALSE(formatted.bufferSet);
    }
}

// The null returned here is also the answer for success, so callers may free without checking
// first.
TEST(LocalFreeTest, NullIsIgnored) { EXPECT_EQ(LocalFree(nullptr), nullptr); }

// LocalFree must recognise its own allocations. For any other address, or one already released, it
// hands the same pointer back and sets ERROR_INVALID_HANDLE.
TEST(LocalFreeTest, MemoryNotHandedOutOrFreedTwiceIsRefused) {
    LPWSTR buffer = nullptr;
    ASSERT_GT(FormatMessageW(systemText, nullptr, ERROR_SUCCESS, 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr),
              0u);
    // From here on buffer serves only as an address to compare and pass; the memory behind it is
    // gone.
    ASSERT_EQ(LocalFree(buffer), nullptr);

    // A stack address, which no allocation of the system can have.
    int notFromTheSystem = 0;
    for (HLOCAL memory : {static_cast<HLOCAL>(buffer), static_cast<HLOCAL>(&notFromTheSystem)}) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(LocalFree(memory), memory);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    }
}

// The ANSI form gives the same texts and keeps the same buffer protocol,
// with sizes in bytes.
TEST(FormatMessageAnsiTest, GivesTheSystemTextInEitherBuffer) {
    char* allocated = nullptr;
    const DWORD length = FormatMessageA(systemText, nullptr, ERROR_MOD_NOT_FOUND, 0,
                                        reinterpret_cast<LPSTR>(&allocated), 0, nullptr);
    ASSERT_NE(allocated, nullptr);
    EXPECT_EQ(std::string(allocated, length), "The specified module could not be found.\r\n");
    EXPECT_EQ(LocalFree(allocated), nullptr);

    const std::string expected = "Access is denied.\r\n";
    const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    for (const DWORD size : {static_cast<DWORD>(expected.size() + 1), static_cast<DWORD>(expected.size())}) {
        SCOPED_TRACE(size);
        std::string buffer(64, '#');
        SetLastError(ERROR_SUCCESS);
        const DWORD stored = FormatMessageA(flags, nullptr, ERROR_ACCESS_DENIED, 0, &buffer[0], size, nullptr);
        if (size > expected.size()) {
            EXPECT_EQ(stored, expected.size());
            EXPECT_EQ(buffer.substr(0, size + 1), expected + '\0' + '#');
        } else {
            EXPECT_EQ(stored, 0u);
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
            EXPECT_EQ(buffer, std::string(64, '#'));
        }
    }
    allocated = reinterpret_cast<char*>(&allocated);
    EXPECT_EQ(FormatMessageA(systemText, nullptr, 0xDEAD, 0, reinterpret_cast<LPSTR>(&allocated), 0, nullptr), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MR_MID_NOT_FOUND));
    EXPECT_EQ(allocated, nullptr);
}

}  // namespace
