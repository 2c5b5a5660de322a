#ifndef CLUSTERSIMEXPORT_H
#define CLUSTERSIMEXPORT_H

// Marks the test controls that winclusapi exports beside the cluster API.
#define CLUSTERSIM_API __attribute__((visibility("default")))

#endif
