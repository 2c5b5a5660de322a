#include "KOVUnicodeStringUtils.h"
