#ifndef CLUSTERSIMEXPORT_H
#define CLUSTERSIMEXPORT_H

// Marks the test controls that winclusapi exports beside the cluster API
// (built for Windows: clusapi.dll exports them, tests import them).
#if !defined(_WIN32)
#define CLUSTERSIM_API __attribute__((visibility("default")))
#elif defined(CLUSTERSIM_BUILD)
#define CLUSTERSIM_API __declspec(dllexport)
#else
#define CLUSTERSIM_API __declspec(dllimport)
#endif

#endif
