/*
 * Converts the weapon catalogue to and from its XML text. Reading runs pugixml first, then a
 * second pass over the raw bytes for the rules the parser does not enforce, and after that picks
 * the known elements out of the tree; a failure in these steps ends in one error type that carries
 * the source name, line and offset. Writing builds the text by hand, escaping strings and choosing
 * the shortest of two float precisions that survives a round trip. The two directions share the
 * element names and the UTF-8 decoder, so a change to a field must be made on both sides.
 */
#include "economy/WeaponCatalogXml.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <vector>

#include <pugixml.hpp>

namespace ms {
namespace {

// ---- Reading --------------------------------------------------------------------------------

// A lone whitespace text keeps its value, so a Name of blanks reads back as written.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

// Holds views and no copies: the document text and its name must outlive the parse. It travels
// through the reading functions so that errors can be located.
struct Source {
  std::string_view text;
  std::string_view name;
};

[[noreturn]] void Fail(const Source& source, std::ptrdiff_t offset, const std::string& problem) {
  // The offset is clamped for the line count alone, so a negative or too large one cannot run past
  // the text; the message still prints it as given.
  const auto end = source.text.begin() + std::clamp<std::ptrdiff_t>(offset, 0, std::ssize(source.text));
  const auto line = 1 + std::count(source.text.begin(), end, '\n');
  throw WeaponCatalogError(std::string(source.name) + ": line " + std::to_string(line) + ", offset " +
                           std::to_string(offset) + ": " + problem);
}

// Text made of blanks alone, or no text at all, gives an empty view, which the number and boolean
// parsers refuse.
std::string_view TrimWhitespace(std::string_view text) {
  constexpr std::string_view kWhitespace = " \t\n\r";
  const auto first = text.find_first_not_of(kWhitespace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kWhitespace) - first + 1);
}

// A number starts with a digit or a point after an optional sign; a leading "+" is dropped because
// from_chars takes none. Empty when the text cannot be a number.
std::string_view NumberBody(std::string_view text, bool allowPoint) {
  // The character after the sign decides. "+5" becomes "5", "-5" stays whole, and "+-5" is refused
  // because "-" is no digit. The check also keeps out words such as "inf" and "nan", which
  // from_chars would take for a float.
  const std::size_t at = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  if (text.size() <= at) return {};
  const char first = text[at];
  if (!(first >= '0' && first <= '9') && !(allowPoint && first == '.')) return {};
  return text[0] == '+' ? text.substr(1) : text;
}

bool Parse(std::string_view text, std::int32_t& out) {
  const std::string_view body = NumberBody(text, false);
  if (body.empty()) return false;
  const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), out);
  // The number must use up the whole text: "12.5" stops at the point and is refused, and
  // "2147483648" is refused as out of range.
  return ec == std::errc{} && end == body.data() + body.size();
}

bool Parse(std::string_view text, float& out) {
  // These three spellings are matched exactly, including case, and are the ones FloatText writes,
  // so non-finite values survive a round trip.
  if (text == "INF") out = std::numeric_limits<float>::infinity();
  else if (text == "-INF") out = -std::numeric_limits<float>::infinity();
  else if (text == "NaN") out = std::numeric_limits<float>::quiet_NaN();
  else {
    const std::string_view body = NumberBody(text, true);
    if (body.empty()) return false;
    const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), out, std::chars_format::general);
    // A finite number beyond the float range, such as "1e50", is refused and does not turn into
    // infinity.
    return ec == std::errc{} && end == body.data() + body.size();
  }
  return true;
}

bool Parse(std::string_view text, bool& out) {
  if (text == "true" || text == "1") out = true;
  else if (text == "false" || text == "0") out = false;
  else return false;
  return true;
}

// The overloads are chosen by the field's type to complete the error message; the argument's value
// is not used.
const char* Expected(std::int32_t) { return "a 32-bit whole number"; }
const char* Expected(float) { return "a number"; }
const char* Expected(bool) { return "true, false, 1 or 0"; }

// The character data of an element, text and CDATA sections together, comments left out.
std::string TextOf(pugi::xml_node element) {
  // A comment splits character data into several nodes, so the pieces are joined: "12<!-- x -->34"
  // reads as "1234".
  std::string text;
  for (pugi::xml_node child : element.children())
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
  return text;
}

// The first element of that name counts; a repeated one is skipped like any unknown element.
void ReadField(const Source&, pugi::xml_node weapon, const char* name, std::optional<std::string>& field) {
  // An absent element leaves the field without a value, while an empty one sets it to an empty
  // string. The writer keeps the same distinction. Blanks are not trimmed here, unlike in the
  // overload for numbers and booleans.
  if (const pugi::xml_node element = weapon.child(name)) field = TextOf(element);
}

template <class T>
void ReadField(const Source& source, pugi::xml_node weapon, const char* name, T& field) {
  const pugi::xml_node element = weapon.child(name);
  // Absence is accepted and keeps the default, but an element that is present must hold a value:
  // an empty Price is an error.
  if (!element) return;
  const std::string text = TextOf(element);
  // The text is trimmed for parsing, yet the error message quotes it untrimmed, as it stands in
  // the document.
  if (!Parse(TrimWhitespace(text), field))
    Fail(source, element.offset_debug(),
         std::string(weapon.name()) + "/" + name + " \"" + text + "\" is not " + Expected(field));
}

// Fields are looked up by name, so their order in the document does not matter. Some element names
// differ from the members they fill: MagazineSize goes to ammo_Capacity and Bought to buy. The
// spelling "Equiped" is part of the format.
Weapons ReadWeapon(const Source& source, pugi::xml_node element) {
  Weapons weapon;
  ReadField(source, element, "Name", weapon.Name);
  ReadField(source, element, "Type", weapon.Type);
  ReadField(source, element, "MaxPower", weapon.maxPower);
  ReadField(source, element, "Damage", weapon.damage);
  ReadField(source, element, "Range", weapon.range);
  ReadField(source, element, "Accuracy", weapon.accuracy);
  ReadField(source, element, "MagazineSize", weapon.ammo_Capacity);
  ReadField(source, element, "Equiped", weapon.equiped);
  ReadField(source, element, "Bought", weapon.buy);
  ReadField(source, element, "Price", weapon.price);
  return weapon;
}

// ---- Characters -----------------------------------------------------------------------------

// The code point of the UTF-8 sequence that starts at text[at], moving `at` past it; none, and
// `at` one byte on, for a byte that does not start a valid sequence (overlong, surrogate, cut).
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  // Length of the sequence, payload bits of its lead byte, and the smallest code point it may hold.
  struct Form {
    std::size_t length;
    unsigned char payload;
    char32_t smallest;
  };
  // A continuation byte (0x80 to 0xBF) or a byte from 0xF8 up cannot start a sequence and gets
  // length 0, which makes it invalid below.
  const Form form = lead >= 0xF0 && lead < 0xF8   ? Form{4, 0x07, 0x10000}
                    : lead >= 0xE0 && lead < 0xF0 ? Form{3, 0x0F, 0x800}
                    : lead >= 0xC0 && lead < 0xE0 ? Form{2, 0x1F, 0x80}
                                                  : Form{0, 0, 0};
  char32_t code = lead & form.payload;
  // The length is checked against the remaining text before the loop, so a sequence cut off at the
  // end is not read past it.
  bool valid = form.length != 0 && at + form.length <= text.size();
  for (std::size_t k = 1; valid && k < form.length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    valid = (next & 0xC0) == 0x80;
    // Each continuation byte adds six bits. For E2 82 AC the lead gives 0x2, the next byte makes
    // it 0x82 and the last one 0x20AC, the euro sign.
    code = (code << 6) | (next & 0x3F);
  }
  // The lower bound catches overlong forms: C0 80 decodes to 0, below the 0x80 that a two-byte
  // sequence must reach.
  valid = valid && code >= form.smallest && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
  // Moving a single byte after a failure lets the caller pick up again at the next possible start,
  // and guarantees that its loop advances.
  at += valid ? form.length : 1;
  if (!valid) return std::nullopt;
  return code;
}

// Applied to decoded characters and also to the numbers in character references, so a forbidden
// character cannot come in as a reference either.
bool IsXmlChar(std::uint32_t code) {
  return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
         (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// ---- Well-formedness --------------------------------------------------------------------------
// The parser is lenient where XML 1.0 is not: it drops text outside the root, accepts a second root
// element, repeated attributes and undefined entities, and cuts text at "&#0;". This pass over the
// raw text rejects those, so a document is taken only when it is well-formed XML.

bool IsNameChar(char c) {
  // Bytes from 0x80 up count as name characters. They belong to multi-byte sequences, while the
  // characters that delimit markup are all ASCII, so the scan can go byte by byte.
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == ':' || c == '-' || c == '.' ||
         static_cast<unsigned char>(c) >= 0x80;
}

std::string CodePointName(char32_t code) {
  // ASCII codes are shown in decimal, so a vertical tab reads as "11"; higher ones are shown like
  // "U+FFFE".
  if (code < 0x80) return std::to_string(code);
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
  return name;
}

// Works on the raw text in two passes, first characters and then markup. It relies on the parser
// having accepted the document already, so it does not check again that tags match. The depth and
// root counters belong to one document, so an instance serves one Check, with SkipByteOrderMark
// called before it.
class WellFormedness {
 public:
  explicit WellFormedness(const Source& source) : source_(source), text_(source.text) {}

  void Check() {
    // Every character must be one XML allows, so that what is read can always be written back.
    for (std::size_t at = 0; at < text_.size();) {
      // Kept because decoding moves the position on, and the error must point at the start of the
      // bad character.
      const std::size_t start = at;
      const std::optional<char32_t> code = NextCodePoint(text_, at);
      if (!code)
        Fail(source_, static_cast<std::ptrdiff_t>(start), "the bytes are not valid UTF-8");
      if (!IsXmlChar(*code))
        Fail(source_, static_cast<std::ptrdiff_t>(start),
             "character " + CodePointName(*code) + " is not allowed in XML");
    }
    // Starts after a byte order mark, which would otherwise count as visible text outside the
    // root.
    std::size_t at = declarationAt_;
    while (at < text_.size()) {
      if (text_[at] != '<') {
        at = Text(at);
        continue;
      }
      const std::string_view rest = text_.substr(at);
      // Comments and CDATA sections are tested before the general "<!" case, because both start
      // with it and may contain ">" before their real end.
      if (rest.starts_with("<!--")) at = Past(at, "-->");
      else if (rest.starts_with("<![CDATA[")) at = Past(at, "]]>");
      else if (rest.starts_with("<?")) {
        // The character after "<?xml" tells a declaration from another instruction: in
        // "<?xml-stylesheet" the "-" continues the name, so that one may stand further down.
        if (rest.starts_with("<?xml") && rest.size() > 5 && !IsNameChar(rest[5]) && at != declarationAt_)
          Fail(source_, static_cast<std::ptrdiff_t>(at), "an XML declaration is allowed only at the very start");
        at = Past(at, "?>");
      } else if (rest.starts_with("<!")) at = Past(at, ">");
      else at = Tag(at);
    }
  }

  void SkipByteOrderMark() {
    if (text_.starts_with("\xEF\xBB\xBF")) declarationAt_ = 3;
  }

 private:
  std::size_t Past(std::size_t at, std::string_view end) const {
    const std::size_t found = text_.find(end, at);
    // Without an end marker the rest of the text counts as consumed, which ends the loop in Check.
    return found == std::string_view::npos ? text_.size() : found + end.size();
  }

  // Character data up to the next markup: only blanks outside the root, and references that XML
  // defines.
  std::size_t Text(std::size_t at) {
    // With no further "<" the search gives npos, and the minimum turns that into the end of the
    // text.
    const std::size_t end = std::min(text_.find('<', at), text_.size());
    const std::string_view text = text_.substr(at, end - at);
    if (const auto visible = text.find_first_not_of(" \t\r\n"); depth_ == 0 && visible != std::string_view::npos)
      Fail(source_, static_cast<std::ptrdiff_t>(at + visible), "text outside the root element");
    if (const auto close = text.find("]]>"); close != std::string_view::npos)
      Fail(source_, static_cast<std::ptrdiff_t>(at + close), "\"]]>\" in character data");
    References(at, end);
    return end;
  }

  void References(std::size_t at, std::size_t end) const {
    // A position of npos is larger than any end, so the loop also stops when no "&" is left.
    for (std::size_t amp = text_.find('&', at); amp < end; amp = text_.find('&', amp + 1)) {
      const std::size_t semicolon = text_.find(';', amp);
      // A semicolon beyond this stretch of text does not count. In "a & b" the name stays empty
      // and is refused.
      const std::string_view name =
          semicolon < end ? text_.substr(amp + 1, semicolon - amp - 1) : std::string_view{};
      if (!Reference(name))
        Fail(source_, static_cast<std::ptrdiff_t>(amp), "\"&\" does not start a reference XML defines");
    }
  }

  static bool Reference(std::string_view name) {
    if (name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos") return true;
    if (!name.starts_with('#')) return false;
    const bool hex = name.size() > 1 && name[1] == 'x';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    std::uint32_t code = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
    // The digits must be used up and must name an allowed character: "#65" and "#x41" pass, while
    // "#0", "#" and a number too large for 32 bits fail.
    return !digits.empty() && ec == std::errc{} && end == digits.data() + digits.size() && IsXmlChar(code);
  }

  // A start, end or empty-element tag: one root element, each attribute once.
  std::size_t Tag(std::size_t at) {
    const bool closing = at + 1 < text_.size() && text_[at + 1] == '/';
    std::size_t i = at + (closing ? 2 : 1);
    while (i < text_.size() && IsNameChar(text_[i])) ++i;
    std::vector<std::string_view> attributes;
    bool empty = false;
    while (i < text_.size() && text_[i] != '>') {
      const char c = text_[i];
      if (c == '"' || c == '\'') {
        // A quoted value is skipped as a whole, so a ">" or "/" inside it neither ends the tag nor
        // marks it as empty.
        const std::size_t close = std::min(text_.find(c, i + 1), text_.size());
        if (text_.substr(i + 1, close - i - 1).find('<') != std::string_view::npos)
          Fail(source_, static_cast<std::ptrdiff_t>(i), "\"<\" in an attribute value");
        References(i + 1, close);
        i = close + 1;
      } else if (IsNameChar(c)) {
        const std::size_t start = i;
        while (i < text_.size() && IsNameChar(text_[i])) ++i;
        const std::string_view name = text_.substr(start, i - start);
        if (std::find(attributes.begin(), attributes.end(), name) != attributes.end())
          Fail(source_, static_cast<std::ptrdiff_t>(start), "attribute " + std::string(name) + " is repeated");
        attributes.push_back(name);
      } else {
        // Remembers whether the latest separator was a slash, which is how "<Name />" is known to
        // be an empty element.
        empty = c == '/';
        ++i;
      }
    }
    // Depth tells what lies inside the root. In "<A/><B/>" both tags are met at depth 0, so the
    // second raises the root count to 2 and fails; empty elements deeper down change neither
    // counter.
    if (closing) --depth_;
    else if (!empty || depth_ > 0) {
      if (depth_ == 0 && ++roots_ > 1) Fail(source_, static_cast<std::ptrdiff_t>(at), "a second root element");
      if (!empty) ++depth_;
    } else if (++roots_ > 1) {
      Fail(source_, static_cast<std::ptrdiff_t>(at), "a second root element");
    }
    // Can lie beyond the end of the text when a quote stays open; the loops here compare with "<",
    // so they simply stop.
    return i + 1;
  }

  // A reference, so the Source must outlive the checker.
  const Source& source_;
  std::string_view text_;
  // Offset at which the document proper begins: 0, or 3 after a UTF-8 byte order mark.
  std::size_t declarationAt_ = 0;
  int depth_ = 0;
  int roots_ = 0;
};

// ---- Writing --------------------------------------------------------------------------------

constexpr std::string_view kHeader =
    "<?xml version=\"1.0\" encoding=\"us-ascii\"?>\n"
    "<WeaponStore xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n";
constexpr char32_t kReplacementCharacter = 0xFFFD;

// Character data for a us-ascii file: markup characters escaped, everything outside printable
// ASCII (and a carriage return, which a reader would turn into a line feed) as a reference, and
// what no XML document may hold (bad UTF-8, a control character, U+FFFE) replaced.
void AppendEscaped(std::string& out, std::string_view text) {
  // Each bad byte yields its own replacement, since decoding moves one byte at a time there. "A&B"
  // becomes "A&amp;B" and U+00E9 becomes "&#233;". Escaping ">" also keeps "]]>" out of the
  // output, which the reader refuses in character data.
  for (std::size_t at = 0; at < text.size();) {
    // What XML cannot hold at all, even as a reference, becomes the replacement character.
    const char32_t code = NextCodePoint(text, at).value_or(kReplacementCharacter);
    if (!IsXmlChar(code)) out += "&#65533;";
    else if (code == '&') out += "&amp;";
    else if (code == '<') out += "&lt;";
    else if (code == '>') out += "&gt;";
    else if (code >= 0x80 || (code < 0x20 && code != '\t' && code != '\n'))
      out += "&#" + std::to_string(static_cast<std::uint32_t>(code)) + ";";
    else out += static_cast<char>(code);
  }
}

// The value goes out as it is, so the caller must have escaped it. An empty one gives the short
// form, which reads back as an empty string in a text field.
void AppendElement(std::string& out, std::string_view name, std::string_view escapedValue) {
  constexpr std::string_view kFieldIndent = "      ";
  out += kFieldIndent;
  if (escapedValue.empty()) {
    out.append("<").append(name).append(" />\n");
    return;
  }
  out.append("<").append(name).append(">").append(escapedValue).append("</").append(name).append(">\n");
}

void AppendText(std::string& out, std::string_view name, const std::optional<std::string>& value) {
  // A field without a value writes no element at all, so it is still without one after reading
  // back.
  if (!value) return;
  std::string escaped;
  AppendEscaped(escaped, *value);
  AppendElement(out, name, escaped);
}

// The element names must match those in ReadWeapon: a name the reader does not look up would be
// skipped silently and its field would fall back to the default.
void AppendWeapon(std::string& out, std::string_view element, const Weapons& weapon) {
  out.append("    <").append(element).append(">\n");
  AppendText(out, "Name", weapon.Name);
  AppendText(out, "Type", weapon.Type);
  AppendElement(out, "MaxPower", std::to_string(weapon.maxPower));
  AppendElement(out, "Damage", WeaponCatalogXml::FloatText(weapon.damage));
  AppendElement(out, "Range", WeaponCatalogXml::FloatText(weapon.range));
  AppendElement(out, "Accuracy", WeaponCatalogXml::FloatText(weapon.accuracy));
  AppendElement(out, "MagazineSize", WeaponCatalogXml::FloatText(weapon.ammo_Capacity));
  AppendElement(out, "Equiped", weapon.equiped ? "true" : "false");
  AppendElement(out, "Bought", weapon.buy ? "true" : "false");
  AppendElement(out, "Price", std::to_string(weapon.price));
  out.append("    </").append(element).append(">\n");
}

std::string GeneralForm(float value, int significantDigits) {
  char buffer[32];
  // General form drops trailing zeros and switches to an exponent for very large or small values;
  // widening to double is exact, so it does not alter the digits.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                    std::chars_format::general, significantDigits);
  return std::string(buffer, result.ptr);
}

// An exact comparison, which NaN can never pass; FloatText therefore deals with NaN before it gets
// here.
bool ReadsBackAs(const std::string& text, float value) {
  float back = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), back, std::chars_format::general);
  return ec == std::errc{} && back == value;
}

}  // namespace

WeaponAbstract WeaponCatalogXml::Read(std::string_view text, std::string_view sourceName) {
  const Source source{text, sourceName};
  pugi::xml_document document;
  // The parser works on its own copy, so the caller's text stays unchanged for the raw pass and
  // for counting lines in errors.
  const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size(), kParseOptions);
  if (!parsed) Fail(source, parsed.offset, std::string("not well-formed XML: ") + parsed.description());
  WellFormedness wellFormedness(source);
  wellFormedness.SkipByteOrderMark();
  wellFormedness.Check();

  const pugi::xml_node root = document.document_element();
  if (std::string_view(root.name()) != "WeaponStore")
    Fail(source, root.offset_debug(), "the root element is <" + std::string(root.name()) + ">, not <WeaponStore>");

  WeaponAbstract catalog;
  // A root without a Weapons element gives a null node with no children, so the result is an empty
  // catalogue and no error.
  for (pugi::xml_node element : root.child("Weapons").children()) {
    if (element.type() != pugi::node_element) continue;
    const std::string_view name = element.name();
    // The two kinds may be mixed in the document. Each list keeps document order, and that matters
    // because the loadout derives slots from list positions.
    if (name == "Rifle") catalog.weapons.rifleWeapons.push_back(ReadWeapon(source, element));
    else if (name == "ShotGun") catalog.weapons.shotWeapons.push_back(ReadWeapon(source, element));
  }
  return catalog;
}

std::string WeaponCatalogXml::Write(const WeaponAbstract& catalog) {
  const WeaponsType& weapons = catalog.weapons;
  std::string out(kHeader);
  if (weapons.rifleWeapons.empty() && weapons.shotWeapons.empty()) {
    out += "  <Weapons />\n";
  } else {
    out += "  <Weapons>\n";
    // Rifles are written before shotguns, so a document that mixed them comes out regrouped, with
    // the order inside each list unchanged.
    for (const Weapons& rifle : weapons.rifleWeapons) AppendWeapon(out, "Rifle", rifle);
    for (const Weapons& shotgun : weapons.shotWeapons) AppendWeapon(out, "ShotGun", shotgun);
    out += "  </Weapons>\n";
  }
  out += "</WeaponStore>\n";
  return out;
}

std::string WeaponCatalogXml::FloatText(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  std::string text = GeneralForm(value, 7);
  // Nine significant digits identify any float. 0.1 passes with seven, but 16777216 would become
  // 1.677722e+07, which reads back as 16777220, so it is written with nine as "16777216".
  if (!ReadsBackAs(text, value)) text = GeneralForm(value, 9);
  std::replace(text.begin(), text.end(), 'e', 'E');
  return text;
}

}  // namespace ms
