// The platform seams are written as lists of operations, one entry each:
//   OP(result, name, (parameters), (arguments))
// so that the interface, its forwarder and every backend's declarations come from the one list
// and cannot drift apart. These turn an entry into each of those forms.
#pragma once

// In the interface: a pure virtual operation.
#define ORV_SEAM_PURE(result, name, params, args) virtual result name params = 0;
// In a backend that implements every operation: the declaration of its override.
#define ORV_SEAM_OVERRIDE(result, name, params, args) result name params override;
// The enumerator that names the operation (for a forwarder's hook).
#define ORV_SEAM_CALL(result, name, params, args) name,
// The operation's name as text, in the order of the enumerators.
#define ORV_SEAM_CALL_NAME(result, name, params, args) #name,
