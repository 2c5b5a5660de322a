/*
 * Holds the checks and failure paths that the binding's templates in the header share. Those
 * templates run the checks before they call the cluster function, and pass a bad result code to
 * fail or failClose. Whatever is raised here goes through KOVMSCSErrors with the binding's class
 * and file names and the site's method and line.
 */
#include "KOVMSCSBinding.h"

#include <algorithm>
#include <utility>

#include "KOVMSCSErrors.h"
#include "KOVUnicodeStringUtils.h"

using icu::UnicodeString;

namespace {

bool contains(const std::vector<DWORD>& values, DWORD value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

UnicodeString decimal(DWORD value)
{
    return KOVUnicodeStringUtils::createUnicodeStringFromNumber(static_cast<unsigned long>(value));
}

} // namespace

// The two name pointers are kept without copying the text, so it must outlive the binding; string
// literals do.
KOVMSCSBinding::KOVMSCSBinding(const char* className, const char* fileName, std::optional<DWORD> notFoundOnOpen,
                               std::optional<DWORD> notFoundThroughHandle, std::vector<DWORD> controlCodes,
                               std::vector<DWORD> enumTypes)
    : className(className), fileName(fileName), notFoundOnOpen(notFoundOnOpen),
      notFoundThroughHandle(notFoundThroughHandle), controlCodes(std::move(controlCodes)),
      enumTypes(std::move(enumTypes))
{
}

void KOVMSCSBinding::requireNotNull(Site site, const void* pointer, const char16_t* check) const
{
    if (pointer == nullptr) {
        KOVMSCSErrors::throwArgumentError(className, site.method, fileName, site.line, check);
    }
}

// A missing count is left to the cluster function, which refuses it.
void KOVMSCSBinding::requireBuffer(Site site, const void* buffer, const DWORD* count, const char16_t* check) const
{
    // Null with a count of 16 is refused, while null with a count of 0 goes on to the cluster
    // function.
    if (buffer == nullptr && count != nullptr && *count > 0) {
        KOVMSCSErrors::throwArgumentError(className, site.method, fileName, site.line, check);
    }
}

void KOVMSCSBinding::requireControlCode(Site site, DWORD code) const
{
    if (!contains(controlCodes, code)) {
        KOVMSCSErrors::throwArgumentError(className, site.method, fileName, site.line,
                                          UnicodeString(u"dwControlCode=") + decimal(code));
    }
}

void KOVMSCSBinding::requireEnumType(Site site, DWORD type) const
{
    // The whole value must be in the list, not just its bits: listing 1 and 8 does not let 9
    // through.
    if (!contains(enumTypes, type)) {
        KOVMSCSErrors::throwArgumentError(className, site.method, fileName, site.line,
                                          UnicodeString(u"dyType=") + decimal(type));
    }
}

void KOVMSCSBinding::fail(Site site, DWORD code, const char* function, std::optional<DWORD> notFound) const
{
    // An empty optional equals no code, so a binding without a not-found code never reports a
    // vanished object. With 2 stored, code 2 passes true and code 5 passes false.
    KOVMSCSErrors::throwClusterFailure(className, site.method, fileName, site.line, code, function, 4012,
                                       notFound == code);
}

// A handle that cannot be closed is a failure of the connection, never a vanished object.
void KOVMSCSBinding::failClose(Site site, DWORD code, const char* function) const
{
    KOVMSCSErrors::throwClusterFailure(className, site.method, fileName, site.line, code, function, 4020, false);
}
