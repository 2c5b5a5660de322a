#ifndef CLUSTER_ENUM_ITERATOR_H
#define CLUSTER_ENUM_ITERATOR_H

#include <string>

#include "KOVMSCSBuffer.h"
#include "KOVMSCSMoreDataGuard.h"
#include "KOVMSCSObjectTraits.h"
#include "KOVNativeException.h"
#include "KOVNativeLogger.h"
#include "windows.h"

// Forward iterator over one cluster enumeration: the cluster's objects of one
// type, a group's resources or preferred nodes, a resource's dependencies,
// dependents or possible owners, a node's or network's interfaces. It opens the
// enumeration when it is made, reads names on demand into a buffer that only
// grows, and closes the enumeration when it is destroyed. Index -1 marks an
// end iterator; every end iterator equals every other of the same type.
//
// It owns its enumeration handle and is never copied: begin and end make it
// in the caller's storage.
template <class T>
class cluster_enum_iterator {
    typedef KOVMSCSObjectTraits<T> Traits;

public:
    typedef typename Traits::ObjectHandle ObjectHandle;
    typedef typename Traits::EnumHandle EnumHandle;

    cluster_enum_iterator(ObjectHandle hObject, DWORD dwType) { init(hObject, dwType, 0); }
    cluster_enum_iterator(ObjectHandle hObject, DWORD dwType, int index) { init(hObject, dwType, index); }
    cluster_enum_iterator(const cluster_enum_iterator&) = delete;
    cluster_enum_iterator& operator=(const cluster_enum_iterator&) = delete;

    // Never throws: a failing close is traced and dropped, also while another
    // exception is on its way out.
    ~cluster_enum_iterator()
    {
        hObject = nullptr;
        dwType = 0;
        index = -1;
        closeEnumQuietly();
        nameBuffer.release();
    }

    static cluster_enum_iterator begin(ObjectHandle hObject, DWORD dwType)
    {
        return cluster_enum_iterator(hObject, dwType, 0);
    }

    static cluster_enum_iterator end(ObjectHandle hObject, DWORD dwType)
    {
        return cluster_enum_iterator(hObject, dwType, -1);
    }

    // The current entry's name; empty at the end. When the cluster has no
    // entry at this index any more, the iterator becomes an end iterator.
    std::u16string operator*()
    {
        if (index == -1) {
            return std::u16string();
        }
        KOVMSCSMoreDataGuard guard;
        DWORD result = ERROR_MORE_DATA;
        DWORD count = 0;
        while (result == ERROR_MORE_DATA) {
            count = nameBuffer.capacity();
            DWORD objectType = 0;
            result = Traits::enumerate(hEnum, static_cast<DWORD>(index), &objectType, nameBuffer.data(), &count);
            if (result == ERROR_MORE_DATA) {
                guard.growBuffer(nameBuffer, count, static_cast<uint64_t>(count) + 1, CLASS_NAME, "operator*",
                                 __FILE__, __LINE__, Traits::enumerateFunction);
            }
        }
        if (result == ERROR_NO_MORE_ITEMS) {
            index = -1;
            return std::u16string();
        }
        return nameBuffer.text(count);
    }

    cluster_enum_iterator& operator++()
    {
        if (index != -1) {
            ++index;
            if (atEnd()) {
                index = -1;
            }
        }
        return *this;
    }

    // Types and indexes only; the handles are not compared.
    bool operator==(const cluster_enum_iterator& other) const
    {
        return dwType == other.dwType && index == other.index;
    }

    bool operator!=(const cluster_enum_iterator& other) const { return !(*this == other); }

    // Asks the cluster for the count anew each time.
    bool atEnd() const
    {
        return index == -1 || static_cast<DWORD>(index) >= Traits::getEnumCount(hEnum);
    }

protected:
    ObjectHandle hObject;
    EnumHandle hEnum;
    DWORD dwType;
    int index;
    KOVMSCSBuffer<WCHAR, 64> nameBuffer;

private:
    static constexpr const char* CLASS_NAME = "cluster_enum_iterator";

    void init(ObjectHandle object, DWORD type, int start)
    {
        hObject = object;
        dwType = type;
        index = start;
        hEnum = nullptr;
        if (index == -1) {
            return;
        }
        hEnum = Traits::openEnum(hObject, dwType);
        if (Traits::getEnumCount(hEnum) == 0) {
            index = -1;
        }
    }

    void closeEnumQuietly() noexcept
    {
        if (hEnum == nullptr) {
            return;
        }
        try {
            Traits::closeEnum(hEnum);
        } catch (const KOVNativeException& e) {
            traceQuietly(e);
        } catch (...) {
        }
        hEnum = nullptr;
    }

    static void traceQuietly(const KOVNativeException& e) noexcept
    {
        try {
            KOVNativeLogger& logger = KOVNativeLogger::getNativeLogger();
            logger.fine(CLASS_NAME, "~cluster_enum_iterator", "Failed to close the enumeration.");
            logger.exception(CLASS_NAME, "~cluster_enum_iterator", e);
        } catch (...) {
        }
    }
};

#endif
