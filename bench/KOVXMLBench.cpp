// Encoding and decoding of resource lists, and bare Xerces parses of the same
// bytes (a DOM parse with the decoder's settings, a streaming parse) for
// comparison. Rates are per CPU second: bytes of the document (UTF-8) and
// resources.
//
//   kovxmlbench [benchmark flags] [--document=FILE]...
//       also decodes and parses FILE (a resource list document, e.g. one the
//       JDK's XMLEncoder wrote)
//   kovxmlbench --write-documents=DIR
//       writes native-resources-<size>.xml for every size and exits
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "KOVBenchDocuments.h"
#include "KOVDecoder.h"
#include "KOVEncoder.h"

using xercesc::DefaultHandler;
using xercesc::MemBufInputSource;
using xercesc::SAX2XMLReader;
using xercesc::XMLReaderFactory;
using xercesc::XMLUni;
using xercesc::XercesDOMParser;
using xercesc::XMLPlatformUtils;

namespace {

const int SIZES[] = {100, 1000, 10000};

void setRates(benchmark::State& state, const KOVBenchDocument& document)
{
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(document.utf8.size()));
    state.SetItemsProcessed(state.iterations() * document.resources);
}

void BM_KOVEncoder(benchmark::State& state)
{
    const KOVResourceList list = benchResourceList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        KOVEncoder encoder;
        encoder.setObject(list);
        icu::UnicodeString document = encoder.getXMLString();
        benchmark::DoNotOptimize(document);
    }
    setRates(state, nativeDocument(static_cast<int>(state.range(0))));
}

// As a caller decodes: construct the decoder, take the list. The library
// holds the XML platform from its first decoder on, as in the bridge.
void decode(benchmark::State& state, const KOVBenchDocument& document)
{
    for (auto _ : state) {
        KOVDecoder decoder(document.text);
        KOVResourceList list = decoder.getKOVResourceList();
        benchmark::DoNotOptimize(list);
    }
    setRates(state, document);
}

// A request as the bridge decodes it: construct the decoder, take every list
// (one holds the request, the others are empty), as the matching getter would.
void decodeRequest(benchmark::State& state, const KOVBenchDocument& document)
{
    for (auto _ : state) {
        KOVDecoder decoder(document.text);
        KOVResourceKeyList keys = decoder.getKOVResourceKeyList();
        KOVFilterCriteriaList criteria = decoder.getKOVFilterCriteriaList();
        benchmark::DoNotOptimize(keys);
        benchmark::DoNotOptimize(criteria);
    }
    setRates(state, document);
}

// The decoder's parser settings on a plain parser, which builds a node for
// every piece of text, the whitespace between elements too.
void configure(XercesDOMParser& parser)
{
    parser.setValidationScheme(XercesDOMParser::Val_Auto);
    parser.setDoNamespaces(false);
    parser.setDoSchema(false);
    parser.setValidationSchemaFullChecking(false);
    parser.setCreateEntityReferenceNodes(false);
    parser.setLoadExternalDTD(false);
    parser.setDisableDefaultEntityResolution(true);
}

// The parse the decoder's work stands on: a parser with the decoder's settings
// over the same bytes, its document built and released; the platform is
// held throughout.
void bareParse(benchmark::State& state, const KOVBenchDocument& document)
{
    XMLPlatformUtils::Initialize();
    for (auto _ : state) {
        XercesDOMParser parser;
        configure(parser);
        MemBufInputSource source(reinterpret_cast<const XMLByte*>(document.utf8.data()), document.utf8.size(),
                                 "dummy");
        source.setEncoding(u"UTF-8");
        parser.parse(source);
        if (parser.getErrorCount() != 0 || parser.getDocument() == nullptr) {
            state.SkipWithError("the document is not well-formed");
            break;
        }
        benchmark::DoNotOptimize(parser.getDocument());
    }
    XMLPlatformUtils::Terminate();
    setRates(state, document);
}

// A streaming parse over the same bytes that reports every event to a handler
// doing nothing: what the parse costs without building a DOM, the floor of a
// decoder that reads the model straight from the parser's events.
void streamingParse(benchmark::State& state, const KOVBenchDocument& document)
{
    XMLPlatformUtils::Initialize();
    DefaultHandler handler;
    for (auto _ : state) {
        std::unique_ptr<SAX2XMLReader> reader(XMLReaderFactory::createXMLReader());
        reader->setFeature(XMLUni::fgSAX2CoreNameSpaces, false);
        reader->setFeature(XMLUni::fgXercesSchema, false);
        reader->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
        reader->setContentHandler(&handler);
        reader->setErrorHandler(&handler);
        MemBufInputSource source(reinterpret_cast<const XMLByte*>(document.utf8.data()), document.utf8.size(),
                                 "dummy");
        source.setEncoding(u"UTF-8");
        reader->parse(source);
        if (reader->getErrorCount() != 0) {
            state.SkipWithError("the document is not well-formed");
            break;
        }
    }
    XMLPlatformUtils::Terminate();
    setRates(state, document);
}

// A parser made with the decoder's settings and deleted again, nothing parsed:
// the part of every decoder's cost that no document size changes.
void BM_XercesDOMParserSetUp(benchmark::State& state)
{
    XMLPlatformUtils::Initialize();
    for (auto _ : state) {
        XercesDOMParser parser;
        configure(parser);
        benchmark::DoNotOptimize(&parser);
    }
    XMLPlatformUtils::Terminate();
}

// A platform initialise and terminate. Run before any decoder, it is what each
// decoder paid while nothing held the platform; once the library holds it
// (after the first decoder), it is what each decoder's own pair costs now.
void BM_XMLPlatformCycle(benchmark::State& state)
{
    for (auto _ : state) {
        XMLPlatformUtils::Initialize();
        XMLPlatformUtils::Terminate();
    }
}

using DocumentBenchmark = void (*)(benchmark::State&, const KOVBenchDocument&);

// The benchmarks that read a document, each under its name and the suffix:
// the decoder as its callers use it (`decoded`), then the bare parses.
// The document is found when the benchmark runs, so that only those selected
// build theirs.
template <class Document>
void registerReaders(const std::string& suffix, Document document, DocumentBenchmark decoded = decode,
                     benchmark::TimeUnit unit = benchmark::kMillisecond)
{
    const std::pair<const char*, DocumentBenchmark> readers[] = {
        {"BM_KOVDecoder", decoded},
        {"BM_XercesDOMParse", bareParse},
        {"BM_XercesSAX2Parse", streamingParse},
    };
    for (const auto& reader : readers) {
        const DocumentBenchmark run = reader.second;
        benchmark::RegisterBenchmark((reader.first + suffix).c_str(),
                                     [run, document](benchmark::State& state) { run(state, document()); })
            ->Unit(unit);
    }
}

void registerSizes()
{
    for (const int size : SIZES) {
        benchmark::RegisterBenchmark("BM_KOVEncoder", BM_KOVEncoder)->Arg(size)->Unit(benchmark::kMillisecond);
        registerReaders("/" + std::to_string(size), [size]() -> const KOVBenchDocument& { return nativeDocument(size); });
    }
    for (const auto& request : requestDocuments()) {
        const KOVBenchDocument* document = &request.second;
        registerReaders(
            "/request:" + request.first, [document]() -> const KOVBenchDocument& { return *document; }, decodeRequest,
            benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("BM_XercesDOMParserSetUp", BM_XercesDOMParserSetUp)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_XMLPlatformCycle", BM_XMLPlatformCycle)->Unit(benchmark::kMicrosecond);
}

void registerFile(const std::string& path)
{
    auto document = std::make_shared<const KOVBenchDocument>(fileDocument(path));
    registerReaders("/file:" + path.substr(path.find_last_of('/') + 1),
                    [document]() -> const KOVBenchDocument& { return *document; });
}

void writeDocuments(const std::string& folder)
{
    for (const int size : SIZES) {
        writeDocument(nativeDocument(size), folder + "/native-resources-" + std::to_string(size) + ".xml");
    }
}

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const std::string documentFlag = "--document=";
    const std::string writeFlag = "--write-documents=";
    std::vector<std::string> files;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            if (startsWith(arg, documentFlag)) {
                files.push_back(arg.substr(documentFlag.size()));
            } else if (startsWith(arg, writeFlag)) {
                writeDocuments(arg.substr(writeFlag.size()));
                return 0;
            } else {
                std::fprintf(stderr, "unknown argument: %s\n", argv[i]);
                return 2;
            }
        }
        registerSizes();
        for (const std::string& file : files) {
            registerFile(file);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
