#ifndef KOVFAILINGALLOCATION_H
#define KOVFAILINGALLOCATION_H

// The program's allocation functions let a test make the next allocation fail
// with std::bad_alloc.
void failNextAllocation();

#endif
