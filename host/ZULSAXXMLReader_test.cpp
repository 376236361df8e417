/*
 * Tests the XML reader by running documents through it and comparing what its callbacks deliver.
 * The fixture holds one factory and one reader per test; its helpers wrap a handler in a TIE, give
 * it to the reader, parse a source and return the status or the recorded log. Handlers are
 * reference counted: a test creates one, reads its fields after the parse and releases it last.
 * Other tests cover attribute lists that outlive their callback, the limits on size and nesting,
 * refused sources, and external entities, which must leave no trace in the log.
 */
#include "ZULSAXXMLReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "TIEZULISAXContentHandler.h"
#include "ZULAdopted.h"
#include "ZULIXMLSAX2Factory.h"
#include "ZULSAXAttributeList.h"
#include "ZULSAXAttributeViews.h"
#include "ZULSAXDefaultHandler.h"
#include "ZULTemporaryFolder_testing.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Writes every callback as one line of text, so that a reading can be compared as a whole.
class RecordingHandler : public ZULSAXDefaultHandler {
 public:
  // The reader has to call this before the first start tag, because StartElement reads the
  // position through the pointer without a check. The pointer is borrowed.
  long SetDocumentLocator(const ZULISAXLocator* locator) override {
    _locator = locator;
    return 0;
  }
  long StartDocument() override { return _Log("start-document"); }
  long EndDocument() override { return _Log("end-document"); }
  long StartElement(const ZULUnicodeString& uri, const ZULUnicodeString& localName,
                    const ZULUnicodeString& qName,
                    const ZULISAXAttributes_var& attributes) override {
    // The namespace is added only when there is one, the qualified name only when it differs from
    // the local name. The namespace test expects no q= for v:Param, so the reader passes the local
    // name for both.
    std::string line = "<" + localName.ToStdString();
    if (!uri.IsEmpty()) line += " {" + uri.ToStdString() + "}";
    if (qName != localName) line += " q=" + qName.ToStdString();
    for (unsigned int i = 0; i < attributes->GetLength(); ++i) {
      ZULUnicodeString name;
      ZULUnicodeString value;
      attributes->GetNameAt(i, name);
      attributes->GetValueAt(i, value);
      line += " " + name.ToStdString() + "=" + value.ToStdString();
    }
    // Copying the handle is what keeps the list past the callback. kept and positions grow
    // together, one entry per start tag, so index 0 is the root element in both.
    kept.push_back(attributes);
    positions.push_back(std::to_string(_locator->GetLineNumber()) + ":" +
                        std::to_string(_locator->GetColumnNumber()));
    return _Log(line);
  }
  long EndElement(const ZULUnicodeString& uri, const ZULUnicodeString& localName,
                  const ZULUnicodeString& qName) override {
    std::string line = "</" + localName.ToStdString();
    if (!uri.IsEmpty()) line += " {" + uri.ToStdString() + "}";
    if (qName != localName) line += " q=" + qName.ToStdString();
    return _Log(line);
  }
  // A text entry ends only when another callback logs something. Entity references and comments
  // log nothing here, so the text around the reference in kDocument ends up as the single entry
  // "text:a & b".
  long Characters(const ZULUnicodeString& chars) override {
    // Pieces of one text may arrive apart; join them so that chunking does not show.
    if (!log.empty() && log.back().compare(0, 5, "text:") == 0) {
      log.back() += chars.ToStdString();
      return 0;
    }
    return _Log("text:" + chars.ToStdString());
  }
  long ProcessingInstruction(const ZULUnicodeString& target,
                             const ZULUnicodeString& data) override {
    return _Log("?" + target.ToStdString() + " " + data.ToStdString());
  }
  long FatalError(const ZULUnicodeString& message, long line, long column) override {
    return _Log("fatal " + std::to_string(line) + ":" + std::to_string(column) + " " +
                message.ToStdString());
  }

  std::vector<std::string> log;
  std::vector<std::string> positions;
  std::vector<ZULISAXAttributes_var> kept;

 private:
  long _Log(const std::string& line) {
    log.push_back(line);
    return 0;
  }
  const ZULISAXLocator* _locator = nullptr;
};

// Throws at the first start tag, as a handler does when memory runs out.
class ThrowingHandler : public ZULSAXDefaultHandler {
 public:
  long StartElement(const ZULUnicodeString&, const ZULUnicodeString&, const ZULUnicodeString&,
                    const ZULISAXAttributes_var&) override {
    throw std::bad_alloc();
  }
};

class ZULSAXXMLReaderTest : public ::testing::Test {
 protected:
  ZULSAXXMLReaderTest() {
    EXPECT_EQ(CreateZULIXMLSAX2Factory(CLSID_XML4C_SAX, _factory), 0);
    EXPECT_EQ(_factory->CreateReader(_reader), 0);
  }
  ~ZULSAXXMLReaderTest() override {
    _reader->Release();
    _factory->Release();
  }

  // Reads text through a buffer source with chunkSize and answers the reader's status.
  template <class Handler>
  long ParseText(Handler* handler, const std::string& text, int chunkSize = 1024) {
    ZULSAXInputSource* source = nullptr;
    EXPECT_EQ(_factory->CreateInputSource("test.xml", text.data(), text.size(), chunkSize, source),
              0);
    // The holder takes the source before the parse, so that it is released also when a handler
    // throws, as ThrowingHandler does.
    ZULAdopted<ZULSAXInputSource> holder(source);
    return Parse(handler, source);
  }

  // Makes handler the reader's content handler, then parses source. The caller keeps its own
  // reference to handler, so it can read the handler's fields afterwards and must release it
  // itself.
  template <class Handler>
  long Parse(Handler* handler, ZULSAXInputSource* source) {
    auto* tie = new TIEZULISAXContentHandler<Handler>(handler);
    ZULISAXContentHandler_var handle(tie);
    // The handle has a reference of its own by now, so the one from new is given up here;
    // otherwise the TIE, and the handler it holds, would never be freed.
    tie->Release();
    _reader->SetContentHandler(handle);
    return _reader->Parse(source);
  }

  std::vector<std::string> Read(const std::string& text, int chunkSize = 1024) {
    auto* handler = new RecordingHandler();
    // The status is dropped, since a failed reading shows as a fatal entry in the log. The log is
    // copied before Release, after which the handler may be gone.
    ParseText(handler, text, chunkSize);
    std::vector<std::string> log = handler->log;
    handler->Release();
    return log;
  }

  ZULIXMLSAX2Factory* _factory = nullptr;
  ZULSAXXMLReader* _reader = nullptr;
};

// A temporary folder of the test, removed with it.
class TempDir {
 public:
  std::string Write(const std::string& name, const std::string& content) const {
    std::string path = _path + "/" + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  // Creates nothing, so a test can put a FIFO under the name; an empty name gives the folder
  // itself, with a slash at the end.
  std::string Path(const std::string& name) const { return _path + "/" + name; }

 private:
  ZULTemporaryFolder _folder{"vqm-sax"};
  const std::string _path = _folder.Path().string();
};

const char kDocument[] =
    "<?xml version=\"1.0\"?>\n"
    "<Root>\n"
    "  <ParamGroup Name=\"AA\" Expand=\"true\">\n"
    "    <Param Name=\"AAFactor\" Type=\"Enum\" Range=\"None;2;4\"/>\n"
    "  </ParamGroup>\n"
    "  <?note keep this?>\n"
    "  <Text>a &amp; b</Text>\n"
    "</Root>\n";

TEST_F(ZULSAXXMLReaderTest, ReportsTheDocumentInOrderWithLocalNamesAndAttributes) {
  // The XML declaration and the line end after the root are not reported, while the indentation
  // between tags is, as text. An empty-element tag such as Param gives both a start and an end.
  EXPECT_THAT(Read(kDocument),
              ElementsAre("start-document", "<Root", "text:\n  ", "<ParamGroup Name=AA Expand=true",
                          "text:\n    ", "<Param Name=AAFactor Type=Enum Range=None;2;4", "</Param",
                          "text:\n  ", "</ParamGroup", "text:\n  ", "?note keep this", "text:\n  ",
                          "<Text", "text:a & b", "</Text", "text:\n", "</Root", "end-document"));
}

TEST_F(ZULSAXXMLReaderTest, AnyChunkSizeGivesTheSameReading) {
  const std::vector<std::string> whole = Read(kDocument);
  // Chunks of 1 to 7 bytes cut tags, names and the entity reference; 64 * 1024 takes the document
  // of about 200 bytes whole, as the default of 1024 does.
  for (int chunkSize : {1, 2, 3, 7, 64, 64 * 1024}) {
    SCOPED_TRACE(chunkSize);
    EXPECT_EQ(Read(kDocument, chunkSize), whole);
  }
}

TEST_F(ZULSAXXMLReaderTest, NamespacedNamesAreReportedByLocalName) {
  // The xmlns declarations do not appear among the attributes, and v:Name is reported as Name, so
  // a handler looks attributes up without a prefix.
  EXPECT_THAT(Read("<v:Root xmlns:v=\"urn:vqm\" xmlns=\"urn:default\">"
                   "<v:Param v:Name=\"X\" Type=\"Int\"/><Plain/></v:Root>"),
              ElementsAre("start-document", "<Root {urn:vqm}", "<Param {urn:vqm} Name=X Type=Int",
                          "</Param {urn:vqm}", "<Plain {urn:default}", "</Plain {urn:default}",
                          "</Root {urn:vqm}", "end-document"));
}

// Blank character data is handed out as it stands, however long the run and whatever it mixes,
// also when the chunks cut it.
TEST_F(ZULSAXXMLReaderTest, BlankTextsAreHandedOutAsTheyStand) {
  // handed differs from text in one row only, because XML turns each CR LF pair into one LF. With
  // chunks of 1 the pair itself is split between two chunks and must still give a single line end.
  const struct {
    std::string text;
    std::string handed;
  } kCases[] = {
      {" ", " "},
      {std::string(63, ' '), std::string(63, ' ')},
      {std::string(64, ' '), std::string(64, ' ')},
      {std::string(65, ' '), std::string(65, ' ')},
      {std::string(300, ' '), std::string(300, ' ')},
      {"\t\t", "\t\t"},
      {std::string(64, '\t') + "\n", std::string(64, '\t') + "\n"},
      {" \t", " \t"},
      {"\t ", "\t "},
      {"\n\n  \n", "\n\n  \n"},
      {"\r\n\r\n", "\n\n"},
      {"  x  ", "  x  "},
      {"\n x\n", "\n x\n"},
  };
  for (const auto& c : kCases) {
    for (int chunkSize : {1, 1024}) {
      SCOPED_TRACE(testing::PrintToString(c.text) + " in chunks of " + std::to_string(chunkSize));
      EXPECT_THAT(Read("<R>" + c.text + "<E/>" + c.text + "</R>", chunkSize),
                  ElementsAre("start-document", "<R", "text:" + c.handed, "<E", "</E",
                              "text:" + c.handed, "</R", "end-document"));
    }
  }
}

TEST_F(ZULSAXXMLReaderTest, AttributeLookupAnswersNegativeAndLeavesTheOutputWhenAbsent) {
  auto* handler = new RecordingHandler();
  ParseText(handler, "<Param Name=\"X\" Type=\"\"/>");
  ASSERT_EQ(handler->kept.size(), 1u);
  const ZULISAXAttributes_var& attributes = handler->kept[0];
  // The preset value shows what a lookup does to its output. A missing name leaves it alone; Type
  // is present but empty, so its lookup succeeds and overwrites it with the empty text. The status
  // tells the two cases apart.
  ZULUnicodeString value("default");
  EXPECT_LT(attributes->GetValue("Range", value), 0);
  EXPECT_EQ(value, "default");
  EXPECT_LT(attributes->GetValue("name", value), 0) << "names respect case";
  EXPECT_EQ(attributes->GetValue("Type", value), 0);
  EXPECT_EQ(value, "");
  EXPECT_EQ(attributes->GetLength(), 2u);
  ZULUnicodeString name("untouched");
  EXPECT_LT(attributes->GetNameAt(2, name), 0);
  EXPECT_LT(attributes->GetValueAt(2, name), 0);
  EXPECT_EQ(name, "untouched");
  handler->Release();
}

// The reader's list shows its parser's buffer during the callback; a list the handler keeps holds
// its own copies, also of texts longer than a string holds inside, read in chunks much smaller
// than the document.
TEST_F(ZULSAXXMLReaderTest, KeptAttributeHandlesOutliveTheReading) {
  const std::string longer(300, 'v');
  auto* handler = new RecordingHandler();
  ParseText(handler,
            "<Root><A Name=\"first\" Empty=\"\"/><B Name=\"" + longer + "\" " + longer +
                "=\"second\"/></Root>",
            7);
  ASSERT_EQ(handler->kept.size(), 3u);
  ZULUnicodeString value;
  // kept[0] belongs to Root, so A is at 1 and B at 2. A's values must be intact although B was
  // read after it.
  EXPECT_EQ(handler->kept[1]->GetValue("Name", value), 0);
  EXPECT_EQ(value, "first");
  EXPECT_EQ(handler->kept[1]->GetValue("Empty", value), 0);
  EXPECT_EQ(value, "");
  EXPECT_EQ(handler->kept[2]->GetValue("Name", value), 0);
  EXPECT_EQ(value.ToStdString(), longer);
  EXPECT_EQ(handler->kept[2]->GetNameAt(1, value), 0);
  EXPECT_EQ(value.ToStdString(), longer);
  // views is borrowed from kept[2] and must not be used after the handler is released. Find
  // answers a pointer to the value, so null means an absent name and not an empty value.
  const ZULSAXAttributeViews* views = ZULSAXAttributeViews::Of(handler->kept[2].Get());
  ASSERT_NE(views, nullptr) << "the reader hands out views";
  ASSERT_NE(views->Find(longer), nullptr);
  EXPECT_EQ(*views->Find(longer), "second");
  EXPECT_EQ(views->Find("Empty"), nullptr);
  handler->Release();
}

// Another host's list, copied into views: the same answers, and the copies its own.
TEST(ZULSAXAttributeViewsTest, AssignCopiesAnotherList) {
  ZULAdopted<ZULSAXAttributeList> list(new ZULSAXAttributeList());
  // Two entries share a name, so their order matters to Find. The third has an empty name and
  // value, yet counts as an entry and can be found.
  list->Add("Name", "a text longer than twenty-three bytes");
  list->Add("Name", "second");
  list->Add("", "");
  ZULAdopted<ZULSAXAttributeViews> views(new ZULSAXAttributeViews());
  views->Assign(*list);
  list->Clear();
  ASSERT_EQ(views->GetLength(), 3u);
  EXPECT_EQ(views->NameView(0), "Name");
  EXPECT_EQ(views->ValueView(0), "a text longer than twenty-three bytes");
  EXPECT_EQ(*views->Find("Name"), "a text longer than twenty-three bytes") << "the first one";
  EXPECT_EQ(views->ValueView(1), "second");
  ASSERT_NE(views->Find(""), nullptr);
  ZULUnicodeString text("untouched");
  EXPECT_LT(views->GetNameAt(3, text), 0);
  EXPECT_LT(views->GetValueAt(3, text), 0);
  EXPECT_LT(views->GetValue("Other", text), 0);
  EXPECT_EQ(text, "untouched");
  EXPECT_EQ(ZULSAXAttributeViews::Of(list.get()), nullptr);
}

// A handler that keeps no attribute handle: each start tag still gets its own attributes only,
// whether it has more or fewer than the one before, in one list that the reader refills.
class ListingHandler : public ZULSAXDefaultHandler {
 public:
  long StartElement(const ZULUnicodeString&, const ZULUnicodeString& localName,
                    const ZULUnicodeString&, const ZULISAXAttributes_var& attributes) override {
    std::string line = localName.ToStdString();
    for (unsigned int i = 0; i < attributes->GetLength(); ++i) {
      ZULUnicodeString name, value;
      attributes->GetNameAt(i, name);
      attributes->GetValueAt(i, value);
      line += " " + name.ToStdString() + "=" + value.ToStdString();
    }
    lines.push_back(line);
    // Only the address is stored, without a reference, so the reader is free to refill the list.
    // The pointers may be compared after the reading but not followed.
    lists.push_back(attributes.Get());
    return 0;
  }
  std::vector<std::string> lines;
  std::vector<const ZULISAXAttributes*> lists;
};

TEST_F(ZULSAXXMLReaderTest, AttributesNotKeptAreRefilledForTheNextStartTag) {
  auto* handler = new ListingHandler();
  // The attribute counts run 2, 1, 0, 3, so refilling must both drop old entries and add new ones;
  // Two must not show what One had.
  ParseText(handler,
            "<Root a=\"1\" b=\"2\"><One c=\"a text longer than twenty-three bytes\"/>"
            "<Two/><Three d=\"4\" e=\"5\" f=\"6\"/></Root>");
  EXPECT_THAT(handler->lines,
              ElementsAre("Root a=1 b=2", "One c=a text longer than twenty-three bytes", "Two",
                          "Three d=4 e=5 f=6"));
  ASSERT_EQ(handler->lists.size(), 4u);
  EXPECT_EQ(handler->lists[3], handler->lists[0]) << "one list for the reading";
  handler->Release();
}

TEST_F(ZULSAXXMLReaderTest, TheLocatorGivesTheStartTagPosition) {
  auto* handler = new RecordingHandler();
  ParseText(handler, "<Root>\n  <A/>\n\t\t<B\n x=\"1\"/></Root>");
  EXPECT_THAT(handler->positions, ElementsAre("1:1", "2:3", "3:3"));
  handler->Release();
}

TEST_F(ZULSAXXMLReaderTest, ADocumentThatIsNotWellFormedStopsAtTheErrorWithItsPosition) {
  // Where the position points depends on the error. A mismatched end tag gives its name, behind
  // bracket and slash, so 4:3. A document that breaks off gives the place just past its end, so
  // 2:7 after six characters. A duplicate attribute gives the second one's name, at column 13.
  static const struct {
    const char* text;
    const char* lastEvent;  // the last callback before the error
    const char* fatal;      // "fatal line:column" and a part of Expat's message
    const char* message;
  } kCases[] = {
      {"<Root>\n  <A/>\n  <B>\n</Root>", "text:\n", "fatal 4:3", "mismatched tag"},
      {"<Root>\n  <A/>", "</A", "fatal 2:7", "no element found"},
      {"", "start-document", "fatal 1:1", "no element found"},
      {"<Root a=\"1\" a=\"2\"/>", "start-document", "fatal 1:13", "duplicate attribute"},
      {"<Root>&undefined;</Root>", "<Root", "fatal 1:7", "undefined entity"},
      {"<Root/><Second/>", "</Root", "fatal 1:8", "junk after document element"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    auto* handler = new RecordingHandler();
    EXPECT_LT(ParseText(handler, c.text), 0);
    const std::vector<std::string>& log = handler->log;
    // Even the empty text gives three entries, start-document, the error and end-document; the
    // checks below index back from the end by up to three.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[log.size() - 3], c.lastEvent);
    EXPECT_THAT(log[log.size() - 2], HasSubstr(c.fatal));
    EXPECT_THAT(log[log.size() - 2], HasSubstr(c.message));
    EXPECT_EQ(log.back(), "end-document");
    handler->Release();
  }
}

TEST_F(ZULSAXXMLReaderTest, ExternalEntitiesAndDTDsAreNeverRead) {
  TempDir dir;
  // If these files were read, the log would show it: the first as a Param element and the word
  // SECRET, the second as a Leaked attribute on Root.
  std::string secret = dir.Write("secret.xml", "<Param Name=\"Leaked\" Type=\"Int\"/>SECRET");
  std::string dtd =
      dir.Write("external.dtd", "<!ATTLIST Root Leaked CDATA \"yes\"><!ENTITY inner \"SECRET\">");
  // Three ways to name an outside file: a general entity used in the content, the external DTD,
  // and a parameter entity. Each reference is skipped without an error, so the reading goes on to
  // the end. snprintf turns the doubled percent signs into single ones.
  static const char* const kDocuments[] = {
      "<!DOCTYPE Root [<!ENTITY ext SYSTEM \"file://%s\">]><Root>&ext;</Root>",
      "<!DOCTYPE Root SYSTEM \"file://%s\"><Root/>",
      "<!DOCTYPE Root [<!ENTITY %% ext SYSTEM \"file://%s\"> %%ext;]><Root/>",
  };
  for (const char* pattern : kDocuments) {
    char text[1024];
    std::snprintf(text, sizeof text, pattern, (pattern == kDocuments[0] ? secret : dtd).c_str());
    SCOPED_TRACE(text);
    EXPECT_THAT(Read(text), ElementsAre("start-document", "<Root", "</Root", "end-document"));
  }
}

TEST_F(ZULSAXXMLReaderTest, EntityAmplificationIsRefused) {
  // Each level repeats the one before ten times, so e8 stands for 32 * 10^8 = 3.2 billion bytes,
  // from a document of less than 1 KB.
  std::string text = "<!DOCTYPE Root [<!ENTITY e0 \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\">";
  for (int level = 1; level <= 8; ++level) {
    std::string previous = "&e" + std::to_string(level - 1) + ";";
    std::string value;
    for (int i = 0; i < 10; ++i) value += previous;
    text += "<!ENTITY e" + std::to_string(level) + " \"" + value + "\">";
  }
  text += "]><Root>&e8;</Root>";
  std::vector<std::string> log = Read(text);
  ASSERT_GE(log.size(), 2u);
  EXPECT_THAT(log[log.size() - 2], HasSubstr("amplification"));
}

TEST_F(ZULSAXXMLReaderTest, AFileIsReadInChunksToItsEnd) {
  TempDir dir;
  std::string text = "<Root>";
  for (int i = 0; i < 10000; ++i) text += "<Param Name=\"P" + std::to_string(i) + "\"/>\n";
  text += "</Root>";
  ASSERT_GT(text.size(), 2u * ZULSAXInputSource::kFileChunkSize);
  std::string path = dir.Write("big.xml", text);
  ZULSAXInputSource* source = nullptr;
  ASSERT_EQ(_factory->CreateInputSource(path.c_str(), path.c_str(), source), 0);
  EXPECT_EQ(source->GetSystemId(), path.c_str());
  auto* handler = new RecordingHandler();
  EXPECT_EQ(Parse(handler, source), 0);
  // Start and end of the document, a start and an end tag for Root and each of the 10,000 Params,
  // and one text per line end: 2 + 20,002 + 10,000 = 30,004.
  EXPECT_EQ(handler->log.size(), 2u + 2 * 10001 + 10000);
  EXPECT_EQ(handler->log[handler->log.size() - 2], "</Root");
  handler->Release();
  source->Release();
}

// Counts the start tags and keeps the fatal error of a reading.
class LimitHandler : public ZULSAXDefaultHandler {
 public:
  long StartElement(const ZULUnicodeString&, const ZULUnicodeString&, const ZULUnicodeString&,
                    const ZULISAXAttributes_var&) override {
    ++elements;
    return 0;
  }
  long FatalError(const ZULUnicodeString& message, long line, long column) override {
    fatal = std::to_string(line) + ":" + std::to_string(column) + " " + message.ToStdString();
    return 0;
  }
  int elements = 0;
  std::string fatal;
};

TEST_F(ZULSAXXMLReaderTest, ValuesNamesAndNestingPastTheLimitsAreXMLErrorsWhereTheyAre) {
  const std::size_t kValue = ZULSAXXMLReader::kMaxValueLength;
  const std::size_t kName = ZULSAXXMLReader::kMaxNameLength;
  // A DTD that gives element X fifty default values of 100,000 bytes each, then count <X/>.
  auto defaults = [](int count) {
    // The entity k stands for 1,000 bytes and each value refers to it 100 times, so one X carries
    // 5,000,000 bytes while the document itself stays below 20 KB.
    std::string text = "<!DOCTYPE R [<!ENTITY k \"" + std::string(1000, 'k') + "\"><!ATTLIST X";
    for (int i = 0; i < 50; ++i) {
      text += " a" + std::to_string(i) + " CDATA \"";
      for (int j = 0; j < 100; ++j) text += "&k;";
      text += "\"";
    }
    text += ">]>\n<R>";
    for (int i = 0; i < count; ++i) text += "<X/>";
    return text + "</R>";
  };
  // Each of the six values is below the limit for one value, but together their 54,000,000 bytes
  // pass the 50,000,000 allowed for one element.
  std::string nineMegabytes;
  for (int i = 0; i < 6; ++i)
    nineMegabytes += " v" + std::to_string(i) + "=\"" + std::string(9000000, 'x') + "\"";
  // A start tag takes three columns, so the one at depth n stands at column 3 * (n - 1) + 1; the
  // 257th is at 769.
  auto nested = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<a>";
    for (int i = 0; i < depth; ++i) text += "</a>";
    return text;
  };
  // Errors about attributes carry the position of the start tag, not of the attribute. With
  // defaults(100), three X come to 15,000,000 bytes and pass; the fourth makes 20,000,000, above
  // both 16,777,216 and four times the document. It stands at column 16, after R with three
  // columns and three X with four each.
  const struct {
    std::string what;
    std::string document;
    // Start tags reported in the whole reading. A refused element is not among them: the overlong
    // V leaves only R, so 1.
    int elements;
    std::string fatal;
  } kCases[] = {
      {"longest value", "<R>\n<P V=\"" + std::string(kValue, 'x') + "\"/></R>", 2, ""},
      {"value", "<R>\n<P V=\"" + std::string(kValue + 1, 'x') + "\"/></R>", 1,
       "2:1 attribute value longer than 10000000 bytes"},
      // Character data is handed over, not kept: no length stops a well-formed document, also
      // not one counted across a reference or a comment.
      {"text", "<R>" + std::string(kValue + 1, 'x') + "<P/></R>", 2, ""},
      {"text with a reference",
       "<R>" + std::string(kValue / 2, 'x') + "&amp;" + std::string(kValue / 2, 'x') + "<P/></R>",
       2, ""},
      {"texts around a comment",
       "<R>" + std::string(6000000, 'x') + "<!-- c -->" + std::string(6000000, 'x') + "<P/></R>", 2,
       ""},
      {"element name", "<R><" + std::string(kName + 1, 'n') + "/></R>", 1,
       "1:4 name longer than 50000 bytes"},
      {"attribute name", "<R " + std::string(kName + 1, 'n') + "=\"1\"/>", 0,
       "1:1 name longer than 50000 bytes"},
      {"values of one element", "<R>\n<P" + nineMegabytes + "/></R>", 1,
       "2:1 attribute values of one element longer than 50000000 bytes in total"},
      {"values of three elements", defaults(3), 4, ""},
      {"values of the document", defaults(100), 4,
       "2:16 attribute values longer in total than 16777216 bytes and four times the document"},
      {"deepest", nested(ZULSAXXMLReader::kMaxDepth), ZULSAXXMLReader::kMaxDepth, ""},
      {"nesting", nested(ZULSAXXMLReader::kMaxDepth + 1), ZULSAXXMLReader::kMaxDepth,
       "1:769 elements nested deeper than 256"},
      {"processing instruction", "<R><?pi " + std::string(kValue + 1, 'x') + "?><P/></R>", 1,
       "1:4 processing instruction longer than 10000000 bytes"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    auto* handler = new LimitHandler();
    EXPECT_EQ(ParseText(handler, c.document, 65536), c.fatal.empty() ? 0 : -1);
    EXPECT_EQ(handler->elements, c.elements);
    EXPECT_EQ(handler->fatal, c.fatal);
    handler->Release();
  }
}

TEST_F(ZULSAXXMLReaderTest, FactoryRefusals) {
  // Starts as a non-null pointer that is never followed, so the check for null shows that a
  // refusal clears the output.
  ZULSAXInputSource* source = reinterpret_cast<ZULSAXInputSource*>(this);
  EXPECT_LT(_factory->CreateInputSource("missing.xml", "no/such/folder/missing.xml", source), 0);
  EXPECT_EQ(source, nullptr);
  EXPECT_LT(_factory->CreateInputSource("zero", "<Root/>", 7, 0, source), 0);
  EXPECT_LT(_factory->CreateInputSource("null", nullptr, 7, 1, source), 0);
  EXPECT_EQ(source, nullptr);

  // What is no regular file is refused once opened, without blocking on a FIFO that no one writes.
  TempDir dir;
  const std::string fifo = dir.Path("fifo.xml");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The FIFO, the endless device and the folder itself all exist, so checking that the path exists
  // would not be enough to refuse them.
  for (const std::string& path : {fifo, std::string("/dev/zero"), dir.Path("")}) {
    SCOPED_TRACE(path);
    EXPECT_LT(_factory->CreateInputSource(path.c_str(), path.c_str(), source), 0);
    EXPECT_EQ(source, nullptr);
  }

  ZULCLSID other = CLSID_XML4C_SAX;
  other.data1 ^= 1;
  ZULIXMLSAX2Factory* factory = _factory;
  EXPECT_LT(CreateZULIXMLSAX2Factory(other, factory), 0);
  EXPECT_EQ(factory, nullptr);
}

TEST_F(ZULSAXXMLReaderTest, ParseRefusesWithoutHandlerOrSource) {
  ZULSAXInputSource* source = nullptr;
  ASSERT_EQ(_factory->CreateInputSource("doc", "<Root/>", 7, 4, source), 0);
  // Has to come before the Parse helper is first used, because that gives the reader a handler and
  // this call needs it without one.
  EXPECT_LT(_reader->Parse(source), 0);
  auto* handler = new RecordingHandler();
  EXPECT_LT(Parse(handler, nullptr), 0);
  EXPECT_TRUE(handler->log.empty());
  handler->Release();
  source->Release();
}

TEST_F(ZULSAXXMLReaderTest, AHandlerExceptionPassesToTheCallerAndTheReaderStaysUsable) {
  auto* thrower = new ThrowingHandler();
  EXPECT_THROW(ParseText(thrower, "<Root><A/></Root>"), std::bad_alloc);
  thrower->Release();
  // Goes through the same reader with a new handler; nothing of the broken reading, such as its
  // open Root, may carry over into this one.
  EXPECT_THAT(Read("<Root/>"), ElementsAre("start-document", "<Root", "</Root", "end-document"));
}

TEST_F(ZULSAXXMLReaderTest, TheTieKeepsItsImplementationAlive) {
  auto* handler = new RecordingHandler();
  auto* tie = new TIEZULISAXContentHandler<RecordingHandler>(handler);
  // The count goes from 2 to 1. From here on handler lives by the TIE's reference alone and must
  // not be used once tie is released.
  EXPECT_EQ(handler->Release(), 1u) << "the TIE holds a reference of its own";
  EXPECT_EQ(tie->GetImplementation(), handler);
  EXPECT_TRUE(tie->IsAKindOf("ZULISAXContentHandler"));
  tie->Release();
}

}  // namespace
