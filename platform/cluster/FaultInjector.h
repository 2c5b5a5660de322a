#ifndef FAULTINJECTOR_H
#define FAULTINJECTOR_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ClusterSimulation.h"

namespace clustersim {

// Faults that tests arm: a call that fails with a chosen code, and property
// lists that grow between a reader's size query and its second call.
class FaultInjector {
public:
    void addFailure(const std::string& function, unsigned nth, DWORD code, const std::u16string& object);
    // Counts the call against every armed failure; the code of one that is due.
    std::optional<DWORD> check(const char* function, const std::u16string& object);

    void addGrowth(ObjectKind kind, const std::u16string& object, bool privateList, DWORD bytes, unsigned times);
    // Called after a property list answered ERROR_MORE_DATA: how many bytes
    // the list is to grow by now, if a growth is armed for it.
    std::optional<DWORD> takeGrowth(ObjectKind kind, const std::u16string& object, bool privateList);

    void setOutput(const std::string& function, const std::u16string& object, const std::vector<uint8_t>& bytes);
    // The output that replaces a read control's own, if a test set one.
    const std::vector<uint8_t>* output(const char* function, const std::u16string& object) const;

    void clear();

private:
    struct Failure {
        std::string function;
        std::u16string object;
        unsigned nth;
        DWORD code;
        unsigned seen;
    };
    struct Growth {
        ObjectKind kind;
        std::u16string object;
        bool privateList;
        DWORD bytes;
        unsigned remaining;
    };
    struct Output {
        std::string function;
        std::u16string object;
        std::vector<uint8_t> bytes;
    };
    std::vector<Failure> failures_;
    std::vector<Growth> growths_;
    std::vector<Output> outputs_;
};

}  // namespace clustersim

#endif
