#include "KOVJavaDocument.h"

#include "KOVBridgeMessages.h"
#include "KOVCharacterConversionException.h"

KOVDecoder KOVJavaDocument::decode(const icu::UnicodeString& document)
{
    try {
        return KOVDecoder(document);
    } catch (KOVCharacterConversionException& e) {
        e.setRC(KOVBridgeMessages::RC_FAILED_OPERATION);
        e.setKOVMessagePackage(KOVBridgeMessages::PACKAGE);
        e.setKOVMessageClass(KOVBridgeMessages::CATALOGUE);
        e.setKOVMessageId(u"KOVY0008E");
        e.setKOVMessageFillIns({e.getTrace()});
        throw;
    }
}
