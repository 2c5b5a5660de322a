#ifndef DESCRIPTIONERROR_H
#define DESCRIPTIONERROR_H

#include <stdexcept>
#include <string>

namespace clustersim {

// A cluster description that cannot be read or does not describe a valid
// cluster; the text names the place of the fault ("groups[1].owner: ...").
class DescriptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace clustersim

#endif
