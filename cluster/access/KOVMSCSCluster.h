#ifndef KOVMSCSCLUSTER_H
#define KOVMSCSCLUSTER_H

// Names the cluster itself as a kind of cluster object: the template argument
// for enumerating the cluster's objects and reading its properties through
// the cluster handle. It has no wrapper and no objects.
class KOVMSCSCluster {
public:
    KOVMSCSCluster() = delete;
};

#endif
