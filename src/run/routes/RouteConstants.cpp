/*
 * Gives a RouteType's name for messages; a value outside the enumeration comes out as "None" too.
 */
#include "run/routes/RouteConstants.h"

namespace NORVAK::Velmor::Routes {

const char* ToString(RouteType type) {
    switch (type) {
        case RouteType::None:
            return "None";
        case RouteType::Default:
            return "Default";
        case RouteType::PVP:
            return "PVP";
    }
    return "None";
}

}  // namespace NORVAK::Velmor::Routes
