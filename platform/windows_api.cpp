#include "platform/windows_api.h"

#include "platform/platform.h"

namespace orv {

#define ORV_WINDOWS_CALL(result, name, params, args) \
  result name params { return CurrentDesktop().name args; }
ORV_DESKTOP_OPERATIONS(ORV_WINDOWS_CALL)
#undef ORV_WINDOWS_CALL

}  // namespace orv
