#ifndef KOVMSCSPROPERTYLISTWRITER_H
#define KOVMSCSPROPERTYLISTWRITER_H

#include <string>
#include <vector>

#include "KOVClusterExport.h"
#include "windows.h"

// Writes a cluster property list for the set-properties controls: the
// property count first, then per property its name entry, one value entry
// and an end mark. Names and texts are UTF-16 with their NUL; every entry's
// data is padded with zero bytes to whole 32-bit words, and its length word
// holds the unpadded length. Properties keep the order they are added in.
//
// A list that cannot grow raises KOVOutOfMemoryException (KOVY0010E); an
// entry too long for its length word raises KOVY0008E. Either way the list
// stays as it was before the property was added.
class KOVCLUSTER_API KOVMSCSPropertyListWriter {
public:
    KOVMSCSPropertyListWriter();

    KOVMSCSPropertyListWriter& addDword(const std::u16string& name, DWORD value);
    KOVMSCSPropertyListWriter& addString(const std::u16string& name, const std::u16string& value);
    // The texts one after another, each with its NUL, and one more NUL.
    KOVMSCSPropertyListWriter& addMultiString(const std::u16string& name, const std::vector<std::u16string>& values);

    // The whole list, ready to be handed to a control call.
    const std::vector<BYTE>& getBytes() const { return bytes; }
    void* getData() { return bytes.data(); }
    DWORD getSize() const { return static_cast<DWORD>(bytes.size()); }

private:
    template <class WriteValue>
    KOVMSCSPropertyListWriter& addProperty(const std::u16string& name, WriteValue writeValue);
    void appendTextEntry(DWORD syntax, const std::u16string& units);
    void beginEntry(DWORD syntax, uint64_t length);
    void endEntry(uint64_t length);
    void appendWord(DWORD value);
    void putWord(size_t offset, DWORD value);
    void reserveMore(uint64_t length);

    std::vector<BYTE> bytes;
    DWORD propertyCount = 0;
};

#endif
