// Links the library's objects directly: the decoder-like users below take the
// XML platform through the library's internal guard, as the decoder does.
#include <atomic>
#include <functional>
#include <list>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "KOVCapabilityXMLHandler.h"
#include "KOVDecoder.h"
#include "KOVResourceClassFilterCapability.h"
#include "KOVSuspendResourceCapability.h"
#include "KOVUnicodeStringPrinter.h"
#include "KOVXMLPlatform.h"

using icu::UnicodeString;
using namespace xercesc;

namespace {

const KOVResourceClassFilterCapability FILTER(std::list<UnicodeString>{u"MSCS.Group", u"MSCS.Node"}, true);
const KOVSuspendResourceCapability SUSPEND(u"no", std::list<UnicodeString>());

UnicodeString clusterDocument()
{
    KOVCapabilityXMLHandler handler;
    handler.setResourceCapabilityFilter(&FILTER);
    handler.setSuspendResourceCapability(&SUSPEND);
    return handler.toXML();
}

// What the decoder does with the platform: hold it for one parse.
std::u16string parsedRootName(const std::string& bytes)
{
    KOVXMLPlatform::acquire();
    std::u16string name;
    {
        XercesDOMParser parser;
        MemBufInputSource source(reinterpret_cast<const XMLByte*>(bytes.data()), bytes.size(), "dummy");
        parser.parse(source);
        if (parser.getErrorCount() == 0 && parser.getDocument() != nullptr) {
            name = parser.getDocument()->getDocumentElement()->getTagName();
        }
    }
    KOVXMLPlatform::release();
    return name;
}

void runTogether(const std::vector<std::function<void()>>& work)
{
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (const std::function<void()>& job : work) {
        threads.emplace_back([&go, &job] {
            while (!go) {
                std::this_thread::yield();
            }
            job();
        });
    }
    go = true;
    for (std::thread& thread : threads) {
        thread.join();
    }
}

// Handlers come and go, documents are built and parsed, all at once; the
// platform is brought up and torn down many times on the way.
TEST(XMLPlatformTest, ConcurrentHandlersAndParsersStaySound)
{
    const UnicodeString expected = clusterDocument();
    ASSERT_FALSE(expected.isEmpty());
    std::string bytes;
    expected.toUTF8String(bytes);

    constexpr int ROUNDS = 40;
    std::atomic<int> wrongDocuments{0};
    std::atomic<int> wrongParses{0};
    const std::function<void()> build = [&] {
        for (int i = 0; i < ROUNDS; ++i) {
            if (clusterDocument() != expected) {
                ++wrongDocuments;
            }
        }
    };
    const std::function<void()> churn = [] {
        for (int i = 0; i < ROUNDS; ++i) {
            KOVCapabilityXMLHandler handler;
        }
    };
    const std::function<void()> decode = [&] {
        for (int i = 0; i < ROUNDS; ++i) {
            if (parsedRootName(bytes) != u"tns:Capability") {
                ++wrongParses;
            }
        }
    };
    runTogether({build, build, build, churn, churn, decode, decode, decode});

    EXPECT_EQ(wrongDocuments.load(), 0);
    EXPECT_EQ(wrongParses.load(), 0);
}

// The first user takes one hold on the platform for the library's life, so
// that each decoder's or handler's own acquire and release only move Xerces'
// count: once they have all released, exactly that one hold is left.
TEST(XMLPlatformTest, TheLibraryHoldsThePlatformForItsLife)
{
    clusterDocument();
    const KOVDecoder decoder(u"<java><object class=\"com.norvak.kov.sdk.KOVPropertyList\"/></java>");
    KOVXMLPlatform::acquire();
    KOVXMLPlatform::release();
    ASSERT_NE(XMLPlatformUtils::fgMemoryManager, nullptr);
    // Giving back the library's hold takes the platform down; take it again
    // for the library.
    XMLPlatformUtils::Terminate();
    EXPECT_EQ(XMLPlatformUtils::fgMemoryManager, nullptr);
    XMLPlatformUtils::Initialize();
    EXPECT_FALSE(clusterDocument().isEmpty());
}

} // namespace
