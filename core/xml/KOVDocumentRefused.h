#ifndef KOVDOCUMENTREFUSED_H
#define KOVDOCUMENTREFUSED_H

// A document the decoder does not read at all: it then fills no member, as
// for a document that is not well-formed. Internal to kovcore.
struct KOVDocumentRefused {
};

#endif
