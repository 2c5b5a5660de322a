/*
 * Frames the element a model object writes for itself between a fixed header and footer. The
 * constructor and setObject keep just the object's address, and getXMLString reads the object when
 * called, so changes made in between show in the next document.
 */
#include "KOVEncoder.h"

#include <list>

#include "KOVCommonConstants.h"
#include "KOVNativeException.h"
#include "KOVObject.h"
#include "KOVXMLElementBuffer.h"
#include "KOVXMLEncoderFrame.h"

using icu::UnicodeString;

KOVEncoder::KOVEncoder() : object(nullptr)
{
}

KOVEncoder::KOVEncoder(const KOVObject& object) : object(&object)
{
}

int KOVEncoder::setObject(const KOVObject& object)
{
    this->object = &object;
    return 0;
}

UnicodeString KOVEncoder::getXMLString()
{
    // Null only after default construction, since setObject and the other constructor take
    // references.
    if (object == nullptr) {
        throw KOVNativeException("KOVEncoder", "getXMLString", __FILE__, __LINE__, u"No object to encode", 0,
                                 UnicodeString(), UnicodeString(), UnicodeString(), std::list<UnicodeString>());
    }
    // The object's own toXML, through its virtual table: its dynamic class
    // decides the element, written straight into the document.
    UnicodeString document(KOVXMLEncoderHeader);
    document += KOVCommonConstants::NEWLINE;
    KOVXMLElementBuffer::appendElement(document, *object);
    document += KOVCommonConstants::NEWLINE;
    document += KOVXMLEncoderFooter;
    return document;
}
