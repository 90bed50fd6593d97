#include "Const/SettingsFile.h"

#include "Const/PosixFiles.h"
#include "Const/ProgramFiles.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <filesystem>
#include <utility>
#include <system_error>
#include <vector>

namespace SettingsFile
{
namespace
{
using CharPointer = juce::String::CharPointerType;

// The last code point of Unicode.
constexpr juce::int64 largestCharacter = 0x10FFFF;

// The characters the framework's XML reader takes for names, so that a name
// ends here exactly where it ends there.
bool isNameChar (juce::juce_wchar c)
{
    static const juce::uint32 legalChars[] = { 0, 0x7ff6000, 0x87fffffe, 0x7fffffe, 0 };

    if (c >= 0 && c < 160)
        return (legalChars[c >> 5] & (juce::uint32) (1 << (c & 31))) != 0;

    return juce::CharacterFunctions::isLetterOrDigit (c) || c == '_' || c == '-' || c == ':' || c == '.';
}

/*  A strict, iterative reading of the XML up to the end of its root element.

    It accepts only well-formed XML without a document type: plain elements with
    quoted attributes, text with the five named and the numeric character
    references, comments, processing instructions and CDATA sections. On that
    subset the framework's reader builds the same tree, so the depth counted here
    is the depth its recursion reaches; anything else is refused before the
    framework sees it. The result is empty when the file is well formed. */
class XmlScan
{
public:
    explicit XmlScan (CharPointer text) : p (text) {}

    juce::String run()
    {
        if (! skipProlog())
            return "it does not hold XML";

        if (*p != '<' || ! isNameChar (p[1]))
            return "it does not hold an XML element";

        for (;;)
        {
            if (auto fault = readStartTag(); fault.isNotEmpty())
                return fault;

            if (open.empty())
                return {};

            if (auto fault = readContent(); fault.isNotEmpty())
                return fault;

            if (open.empty())
                return {};
        }
    }

    int entries = 0; // elements directly inside the root

private:
    CharPointer p;
    std::vector<juce::String> open;

    bool startsWith (const char* text, int length) const
    {
        return p.compareUpTo (juce::CharPointer_ASCII (text), length) == 0;
    }

    void skipWhitespace()
    {
        while (juce::CharacterFunctions::isWhitespace (*p))
            ++p;
    }

    bool skipPast (const char* terminator, int length)
    {
        const auto index = p.indexOf (juce::CharPointer_ASCII (terminator));

        if (index < 0)
            return false;

        p += index + length;
        return true;
    }

    // Whitespace, comments and processing instructions (the XML header among
    // them) before the root; a document type is refused.
    bool skipProlog()
    {
        for (;;)
        {
            skipWhitespace();

            if (startsWith ("<!--", 4))
            {
                p += 4;
                if (! skipPast ("-->", 3))
                    return false;
            }
            else if (startsWith ("<?", 2))
            {
                p += 2;
                if (! skipPast ("?>", 2))
                    return false;
            }
            else
            {
                return true;
            }
        }
    }

    juce::String readName()
    {
        const auto start = p;

        while (isNameChar (*p))
            ++p;

        return juce::String (start, p);
    }

    // After '&': one of the references that the framework expands to a single
    // character, which is returned (-1 for any other: the framework would take
    // the text up to the next ';' as a name and might read it as XML, and a
    // number beyond the largest character is no character at all).
    juce::int64 readReference()
    {
        ++p;

        const std::pair<const char*, char> named[] { { "amp;", '&' }, { "quot;", '"' }, { "apos;", '\'' },
                                                     { "lt;", '<' }, { "gt;", '>' } };

        for (auto& [text, character] : named)
        {
            const auto length = (int) std::strlen (text);

            if (p.compareIgnoreCaseUpTo (juce::CharPointer_ASCII (text), length) == 0)
            {
                p += length;
                return character;
            }
        }

        if (*p != '#')
            return -1;

        ++p;
        const bool hex = (*p == 'x' || *p == 'X');
        if (hex)
            ++p;

        juce::int64 code = 0;
        int digits = 0;

        for (;; ++p, ++digits)
        {
            const auto value = hex ? juce::CharacterFunctions::getHexDigitValue (*p)
                                   : (*p >= '0' && *p <= '9' ? (int) (*p - '0') : -1);
            if (value < 0)
                break;

            // Past the largest character the number is refused anyway: it stops
            // growing there, so that no run of digits can overflow it.
            if (code <= largestCharacter)
                code = code * (hex ? 16 : 10) + value;
        }

        if (digits == 0 || digits > (hex ? 8 : 12) || code > largestCharacter || *p != ';')
            return -1;

        ++p;
        return code;
    }

    // A quoted attribute value; 'markup' counts the '<' it holds once its
    // references are expanded.
    bool readQuoted (int& markup)
    {
        const auto quote = *p;
        ++p;
        markup = 0;

        for (;;)
        {
            const auto c = *p;

            if (c == 0)
                return false;

            if (c == quote)
            {
                ++p;
                return true;
            }

            if (c == '&')
            {
                const auto expanded = readReference();

                if (expanded < 0)
                    return false;

                markup += (expanded == '<') ? 1 : 0;
            }
            else
            {
                markup += (c == '<') ? 1 : 0;
                ++p;
            }
        }
    }

    // At '<' followed by a name: the tag up to its '>' or '/>'.
    juce::String readStartTag()
    {
        ++p;
        auto name = readName();

        if ((int) open.size() >= maxNestingDepth)
            return "it nests deeper than " + juce::String (maxNestingDepth) + " levels";

        if (open.size() == 1)
            ++entries;

        for (;;)
        {
            skipWhitespace();

            if (*p == '/' && p[1] == '>')
            {
                p += 2;
                return {};
            }

            if (*p == '>')
            {
                ++p;
                open.push_back (std::move (name));
                return {};
            }

            if (! isNameChar (*p))
                return "it holds a broken tag";

            const auto attribute = readName();
            skipWhitespace();

            if (*p != '=')
                return "it holds a broken tag";

            ++p;
            skipWhitespace();

            if (*p != '"' && *p != '\'')
                return "it holds a broken tag";

            int markup = 0;

            if (! readQuoted (markup))
                return "it holds a broken attribute";

            // The settings store parses a value as XML when it saves it: its
            // nesting can be no deeper than the '<' it holds.
            if (attribute == "val" && markup > maxNestingDepth)
                return "a value holds more markup than any setting";
        }
    }

    // Text, comments and closing tags up to the next start tag, or until the
    // root element is closed.
    juce::String readContent()
    {
        for (;;)
        {
            const auto c = *p;

            if (c == 0)
                return "it ends before its elements are closed";

            if (c == '&')
            {
                if (readReference() < 0)
                    return "it holds an unknown reference";
                continue;
            }

            if (c != '<')
            {
                ++p;
                continue;
            }

            if (startsWith ("<!--", 4))
            {
                p += 4;
                if (! skipPast ("-->", 3))
                    return "it ends inside a comment";
            }
            else if (startsWith ("<![CDATA[", 9))
            {
                p += 9;
                if (! skipPast ("]]>", 3))
                    return "it ends inside a CDATA section";
            }
            else if (startsWith ("<?", 2))
            {
                p += 2;
                if (! skipPast ("?>", 2))
                    return "it ends inside a processing instruction";
            }
            else if (p[1] == '/')
            {
                p += 2;
                const auto name = readName();
                skipWhitespace();

                if (*p != '>' || name != open.back())
                    return "its closing tags do not match";

                ++p;
                open.pop_back();

                if (open.empty())
                    return {};
            }
            else if (isNameChar (p[1]))
            {
                return {};
            }
            else
            {
                return "it holds a stray '<'";
            }
        }
    }
};

bool isOwnKey (const juce::String& key, const juce::StringArray& ownKeys)
{
    return key.isNotEmpty() && ownKeys.contains (key, true);
}

Examination damaged (juce::String reason, int entries = 0)
{
    Examination result;
    result.verdict = Verdict::damaged;
    result.reason = std::move (reason);
    result.entries = entries;
    return result;
}

Examination bloatedOrValid (Examination result)
{
    if (result.entries > maxEntries)
    {
        result.verdict = Verdict::bloated;
        result.reason = "it holds " + juce::String (result.entries) + " entries, more than "
                        + juce::String (maxEntries) + " that a settings file may hold";
    }
    else
    {
        result.verdict = Verdict::valid;
        result.ownValues.clear();
    }

    return result;
}

// The framework's binary form: a count, then key and value as zero-terminated
// texts, read the way its reader reads them.
Examination examineBinary (const void* data, size_t size, const juce::StringArray& ownKeys)
{
    juce::MemoryInputStream in (data, size, false);
    Examination result;

    for (int remaining = in.readInt(); --remaining >= 0 && ! in.isExhausted();)
    {
        auto key = in.readString();
        auto value = in.readString();
        ++result.entries;

        // As for XML: the store parses each value when it saves it.
        int markup = 0;
        for (auto c : value)
            markup += (c == '<') ? 1 : 0;

        if (markup > maxNestingDepth)
            return damaged ("a value holds more markup than any setting", result.entries);

        if (isOwnKey (key, ownKeys))
            result.ownValues.set (key, value);
    }

    return bloatedOrValid (std::move (result));
}

Examination examineCompressed (const char* data, size_t size, const juce::StringArray& ownKeys)
{
    juce::MemoryInputStream compressed (data + 4, size - 4, false);
    juce::GZIPDecompressorInputStream gzip (compressed);
    juce::MemoryOutputStream expanded;
    expanded.writeFromInputStream (gzip, maxFileSize + 1);

    if ((juce::int64) expanded.getDataSize() > maxFileSize)
        return damaged ("it expands beyond the size of any settings file");

    return examineBinary (expanded.getData(), expanded.getDataSize(), ownKeys);
}

Examination examineXml (CharPointer text, const juce::StringArray& ownKeys)
{
    XmlScan scan (text);

    if (auto fault = scan.run(); fault.isNotEmpty())
        return damaged (fault, scan.entries);

    Examination result;
    result.entries = scan.entries;

    if (result.entries > maxEntries)
    {
        // Safe to parse now; the values are taken as the settings store takes them.
        auto doc = juce::XmlDocument (juce::String (text)).getDocumentElementIfTagMatches ("PROPERTIES");

        if (doc == nullptr)
            return damaged ("it is not a settings file", result.entries);

        for (auto* e : doc->getChildWithTagNameIterator ("VALUE"))
        {
            const auto name = e->getStringAttribute ("name");

            if (isOwnKey (name, ownKeys))
                result.ownValues.set (name, e->getFirstChildElement() != nullptr
                                                ? e->getFirstChildElement()->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader())
                                                : e->getStringAttribute ("val"));
        }
    }

    return bloatedOrValid (std::move (result));
}
} // namespace

Examination examine (const juce::MemoryBlock& bytes, const juce::StringArray& ownKeys)
{
    if ((juce::int64) bytes.getSize() > maxFileSize)
        return damaged ("it is larger than any settings file");

    const auto* data = static_cast<const char*> (bytes.getData());
    const auto size = bytes.getSize();

    // The framework tries its binary forms first, by their first four bytes.
    if (size >= 4 && std::memcmp (data, "CPRP", 4) == 0)
        return examineCompressed (data, size, ownKeys);

    if (size >= 4 && std::memcmp (data, "PROP", 4) == 0)
        return examineBinary (data + 4, size - 4, ownKeys);

    // The text as the framework's XML reader decodes it: UTF-16 by its byte-order
    // mark, otherwise the bytes as UTF-8 up to the first zero byte.
    if (size >= 2 && (juce::CharPointer_UTF16::isByteOrderMarkBigEndian (data)
                      || juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (data)))
    {
        const auto decoded = juce::String::createStringFromData (data, (int) size);
        return examineXml (decoded.getCharPointer(), ownKeys);
    }

    juce::MemoryBlock terminated (size + 1, true);
    terminated.copyFrom (data, 0, size);
    const auto* text = static_cast<const char*> (terminated.getData());

    if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (text))
        text += 3;

    return examineXml (CharPointer (text), ownKeys);
}

Examination examineFile (const juce::File& file, const juce::StringArray& ownKeys)
{
    if (! file.exists())
        return {};

    if (file.isDirectory())
        return damaged ("it is a folder");

    // A pipe or a device would block the reader or never end.
    std::error_code error;
    if (! std::filesystem::is_regular_file (file.getFullPathName().toStdString(), error))
        return damaged ("it is not a plain file");

    if (file.getSize() > maxFileSize)
        return damaged ("it is larger than any settings file");

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return damaged ("it cannot be read");

    juce::MemoryBlock bytes;
    in.readIntoMemoryBlock (bytes, maxFileSize + 1);

    if (in.getStatus().failed())
        return damaged ("it cannot be read");

    return examine (bytes, ownKeys);
}

juce::File damagedCopyOf (const juce::File& file, int number)
{
    return file.getSiblingFile (file.getFileName() + ".damaged" + (number > 1 ? "." + juce::String (number) : juce::String()));
}

namespace
{
/** Whether anything is at the name: a link counts, also one that points nowhere. */
bool isTaken (const juce::File& name)
{
    return name.exists() || name.isSymbolicLink();
}

int firstFreeNumber (const juce::File& file)
{
    int number = 1;

    while (isTaken (damagedCopyOf (file, number)))
        ++number;

    return number;
}

/** The numbers of the damaged copies of the file that are there, in order,
    gaps and all (a copy deleted leaves its number free for the next move). */
std::vector<int> numbersOfCopies (const juce::File& file)
{
    std::vector<int> numbers;
    const auto first = damagedCopyOf (file).getFileName();
    std::error_code error;
    const std::filesystem::directory_iterator end;

    for (std::filesystem::directory_iterator entry (file.getParentDirectory().getFullPathName().toStdString(), error);
         ! error && entry != end; entry.increment (error))
    {
        const auto name = juce::String (juce::CharPointer_UTF8 (entry->path().filename().string().c_str()));
        const auto digits = name.substring (first.length() + 1);

        // Only the names damagedCopyOf() gives: "<name>.damaged" and "<name>.damaged.<2 and up>".
        if (name == first)
            numbers.push_back (1);
        else if (name.startsWith (first + ".") && digits.length() <= 9 && digits.containsOnly ("0123456789")
                 && damagedCopyOf (file, digits.getIntValue()).getFileName() == name)
            numbers.push_back (digits.getIntValue());
    }

    std::sort (numbers.begin(), numbers.end());
    return numbers;
}

bool sameAccess (const PosixFiles::Access& a, const PosixFiles::Access& b)
{
    return a.permissions == b.permissions && a.owner == b.owner && a.group == b.group && a.list == nullptr
           && b.list == nullptr && a.listKnown && b.listKnown;
}

/** The access of the copy of the file moved aside last, by this editor or
    another; none where it is no regular file. A move changes the copy's name,
    which gives it a new change time: the copy that changed last is the one
    moved last, whatever its number (a move takes the first free name, which a
    deleted copy may have freed below older ones). */
std::optional<PosixFiles::Access> accessOfCopyMovedAsideLast (const juce::File& file)
{
    std::vector<juce::File> last;
    std::optional<juce::int64> lastMoved;

    for (const auto number : numbersOfCopies (file))
    {
        const auto copy = damagedCopyOf (file, number);
        const auto moved = PosixFiles::statusChangeTime (copy);

        if (! moved.has_value())
            continue;

        if (! lastMoved.has_value() || *moved > *lastMoved)
            last.clear();

        if (! lastMoved.has_value() || *moved >= *lastMoved)
        {
            last.push_back (copy);
            lastMoved = moved;
        }
    }

    std::optional<PosixFiles::Access> access;
    bool agree = true;

    // Moves closer together than the file system's clock tells apart: the copies
    // must agree, or none of them is known to be the last.
    for (const auto& copy : last)
    {
        if (const auto found = PosixFiles::accessOfRegularFile (copy); found.has_value() && access.has_value())
            agree = agree && sameAccess (*found, *access);
        else if (found.has_value())
            access = found;
    }

    // The copy may be old and since opened up, or left from long ago: one that lets
    // others in, lets its group write, or names anyone in a list, gives a file its
    // owner's alone, which is no more open than a new file or the copy. Reading
    // given to the group stays: the owner's own file may have had it.
    if (access.has_value()
        && (! agree || access->list != nullptr || ! access->listKnown || (access->permissions & 0027) != 0))
    {
        access->permissions = 0600;
        access->list = nullptr;
        access->listKnown = true;
    }
    return access;
}
} // namespace

juce::File firstFreeDamagedCopyOf (const juce::File& file)
{
    return damagedCopyOf (file, firstFreeNumber (file));
}

KeptAside keepAside (const juce::File& file)
{
    // Another editor started at the same moment may be moving the same file: a
    // move that replaced its copy, or copied a file it had just moved, would lose
    // the bytes. So the move is one step that replaces nothing, and a name taken
    // meanwhile passes the move on to the next.
    for (int number = firstFreeNumber (file);; ++number)
    {
        const auto copy = damagedCopyOf (file, number);

        switch (PosixFiles::renameWithoutReplacing (file, copy))
        {
            case PosixFiles::Rename::done:        return { KeptAside::Outcome::kept, copy, PosixFiles::accessOfRegularFile (copy) };
            case PosixFiles::Rename::sourceGone:  return { KeptAside::Outcome::gone, copy, std::nullopt };
            case PosixFiles::Rename::failed:      return { KeptAside::Outcome::left, copy, std::nullopt };
            case PosixFiles::Rename::targetTaken: break;
        }
    }
}

std::vector<juce::uint8> xmlImage (const juce::StringPairArray& values)
{
    // As the framework's properties file builds its document.
    juce::XmlElement doc ("PROPERTIES");

    for (int i = 0; i < values.size(); ++i)
    {
        auto* e = doc.createNewChildElement ("VALUE");
        e->setAttribute ("name", values.getAllKeys()[i]);

        if (auto child = juce::parseXML (values.getAllValues()[i]))
            e->addChildElement (child.release());
        else
            e->setAttribute ("val", values.getAllValues()[i]);
    }

    juce::MemoryOutputStream out;
    doc.writeTo (out, {});
    const auto* bytes = static_cast<const juce::uint8*> (out.getData());
    return std::vector<juce::uint8> (bytes, bytes + out.getDataSize());
}

Store::~Store()
{
    saveIfNeeded();
}

void Store::open (const juce::PropertiesFile::Options& options, const juce::File& userFile, const juce::File& allUsersFile)
{
    jassert (user == nullptr);

    if (allUsersFile != juce::File())
    {
        auto readOnly = options;
        readOnly.doNotSave = true; // a fallback only: never written
        allUsers = std::make_unique<juce::PropertiesFile> (allUsersFile, readOnly);
    }

    // The store writes the file itself: the framework's own save never runs.
    auto ownSave = options;
    ownSave.doNotSave = true;
    user = std::make_unique<juce::PropertiesFile> (userFile, ownSave);
    user->setFallbackPropertySet (allUsers.get());

    // Another editor may have moved a damaged file aside and still run: the
    // file this one writes gets the access it had, as the other's does, or the
    // first of them to exit would write a file open to all.
    if (! isTaken (userFile))
        takeAccessOf (accessOfCopyMovedAsideLast (userFile));
}

void Store::writtenInPlaceOf (const KeptAside& aside)
{
    if (aside.outcome == KeptAside::Outcome::kept)
        takeAccessOf (aside.access);
    else if (aside.outcome == KeptAside::Outcome::gone && user != nullptr)
        takeAccessOf (accessOfCopyMovedAsideLast (user->getFile()));
}

void Store::takeAccessOf (const std::optional<PosixFiles::Access>& access)
{
    // Whatever the file moved aside let its owner do, the editor must read
    // the new one and write it again.
    if (access.has_value())
        inPlaceOf = PosixFiles::withOwnerReadingAndWriting (*access);
}

bool Store::saveIfNeeded()
{
    if (user == nullptr || ! user->needsToBeSaved())
        return true;

    const auto file = user->getFile();

    // The folder is made as the framework made it (a first run has none).
    auto result = file.getParentDirectory().createDirectory();

    if (result.failed())
        result = juce::Result::fail ("its folder could not be made: " + result.getErrorMessage());
    else
        result = ProgramFiles::writeFileSafely (file, xmlImage (user->getAllProperties()), inPlaceOf);

    if (result.wasOk())
    {
        // The access remembered stays the limit of every later save: another
        // editor may write the file again meanwhile.
        user->setNeedsToBeSaved (false);
        lastFailure = {};
        return true;
    }

    // As before, the user is not asked about it: the line is all.
    if (result.getErrorMessage() != lastFailure)
        std::cerr << "Corvane: the settings were not saved to " << file.getFullPathName().quoted() << " ("
                  << result.getErrorMessage() << ")." << std::endl;

    lastFailure = result.getErrorMessage();
    return false;
}
} // namespace SettingsFile
