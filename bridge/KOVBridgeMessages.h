#ifndef KOVBRIDGEMESSAGES_H
#define KOVBRIDGEMESSAGES_H

// The Java message catalogue of the bridge's message ids ("KOVY....").
namespace KOVBridgeMessages {

inline constexpr const char16_t* PACKAGE = u"com.norvak.kov.natplugin.nls";
inline constexpr const char16_t* CATALOGUE = u"KOVNativeMessages";

// Return codes handed to the Java side.
inline constexpr int RC_FAILED_OPERATION = 4012;
inline constexpr int RC_FAILED_SETUP = 4020;

}  // namespace KOVBridgeMessages

#endif
