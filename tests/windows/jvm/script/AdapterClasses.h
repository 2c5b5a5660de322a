#ifndef KOVJVM_ADAPTERCLASSES_H
#define KOVJVM_ADAPTERCLASSES_H

namespace kovjvm {

class StandinVM;

void defineAdapterClasses(StandinVM& vm);
// The logger object's own level: records below it are not loggable.
void setLowestLoggableLevel(int level);

}  // namespace kovjvm

#endif
