// desktop_calls.h and form_host_calls.h write the seams' operations as lists, one entry each:
//   OP(result, name, (parameters), (arguments))
// for what repeats every operation (the forwarders, the call enumeration, the Windows calls).
// These turn an entry into those forms.
#pragma once

// The enumerator that names the operation (for a forwarder's hook).
#define ORV_SEAM_CALL(result, name, params, args) name,
// The operation's name as text, in the order of the enumerators.
#define ORV_SEAM_CALL_NAME(result, name, params, args) #name,
