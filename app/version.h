// The program's version, for the Windows version resource (plain preprocessor definitions,
// so that the resource compiler can read them as well as C++).
#pragma once

#define ORV_VERSION_MAJOR 1
#define ORV_VERSION_MINOR 0
#define ORV_VERSION_PATCH 0
#define ORV_VERSION_BUILD 0
#define ORV_VERSION_TEXT "1.0.0.0"
#define ORV_PRODUCT_NAME "Orveler"
