#ifndef KOVMSCSOBJECTTRAITS_H
#define KOVMSCSOBJECTTRAITS_H

// The binding of the cluster API for one kind of cluster object, named by the
// kind's wrapper class (KOVMSCSCluster for the cluster itself). Each kind has
// its own specialisation in its own file; all operations are static, check
// their arguments first, call exactly one cluster function, return the
// success codes the caller acts on and raise every other outcome.
//
// Each specialisation also names its handle types (ObjectHandle, EnumHandle),
// its state type (State), its get-properties control codes and the cluster
// functions behind its readers, for the generic operations of KOVMSCS<T>.
template <class T>
class KOVMSCSObjectTraits;

#endif
