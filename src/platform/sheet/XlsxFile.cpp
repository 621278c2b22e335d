// .xlsx files: written with libxlsxwriter; read back with a small zip reader and the XML of the
// parts this program writes (workbook, shared strings, styles, worksheets).
#include "Sheet.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>
#include <xlsxwriter.h>
#include <zlib.h>

namespace xlsxfile {

// ---------------------------------------------------------------------------------------------
// Writing

void write(const Workbook& bookConst, const QString& fileName)
{
    // The workbook is only read below, through sheetCount(), sheet() and the cells of each sheet.
    Workbook& book = const_cast<Workbook&>(bookConst);
    // libxlsxwriter takes a C path, so the name is converted to the local file-system encoding
    // rather than to UTF-8.
    const QByteArray path = QFile::encodeName(fileName);
    lxw_workbook* wb = workbook_new(path.constData());
    // workbook_new returns null when the workbook cannot be created, so nothing is written in that
    // case.
    if (!wb) throw SheetError(QStringLiteral("Не удалось создать файл %1").arg(fileName));

    // Six formats cover every cell: general, text ("@") or money ("0.00"), each bold or not.
    lxw_format* formats[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    // The slot index packs two choices: bit 0 is bold, and i / 2 picks general (0), text (1) or
    // money (2). For example, i = 5 gives 5 / 2 = 2, so "0.00", and 5 & 1 = 1, so bold. Slot 0
    // stays null, so plain cells use libxlsxwriter's default format.
    for (int i = 1; i < 6; ++i) {
        formats[i] = workbook_add_format(wb);
        if (i / 2 == 1) format_set_num_format(formats[i], "@");
        if (i / 2 == 2) format_set_num_format(formats[i], "0.00");
        if (i & 1) format_set_bold(formats[i]);
    }
    // Sheets are numbered from 1 in Workbook, so the loop runs 1..sheetCount().
    for (int s = 1; s <= book.sheetCount(); ++s) {
        const Worksheet* sheet = book.sheet(s);
        const QByteArray name = sheet->name().toUtf8();
        lxw_worksheet* ws = workbook_add_worksheet(wb, name.constData());
        // Cells are keyed by (row, column), both counted from 1.
        for (auto it = sheet->cells().cbegin(); it != sheet->cells().cend(); ++it) {
            const SheetCell& c = it.value();
            // The text format wins over money when both are set. A bold text cell picks 2 + 1 = 3,
            // and a plain money cell picks 4.
            lxw_format* f = formats[(c.textFormat ? 2 : c.money ? 4 : 0) + (c.bold ? 1 : 0)];
            // libxlsxwriter counts rows and columns from 0, so cell (1, 1) becomes (0, 0).
            const lxw_row_t row = lxw_row_t(it.key().first - 1);
            const lxw_col_t col = lxw_col_t(it.key().second - 1);
            if (c.isNumber) {
                worksheet_write_number(ws, row, col, c.number, f);
            } else if (c.text.isEmpty()) {
                // An empty cell is written only when it has a format, as a blank that keeps its
                // bold, text or money style; an empty plain cell is not written at all.
                if (f) worksheet_write_blank(ws, row, col, f);
            } else {
                const QByteArray text = c.text.toUtf8();
                worksheet_write_string(ws, row, col, text.constData(), f);
            }
        }
        // Each autofit column gets the width the sheet computed for it; a null format leaves the
        // column's format unchanged.
        for (int col : sheet->autofitColumns())
            worksheet_set_column(ws, lxw_col_t(col - 1), lxw_col_t(col - 1), sheet->autofitWidth(col), nullptr);
    }
    // The file is actually written here. Any write error surfaces only now, and workbook_close
    // also frees wb.
    const lxw_error err = workbook_close(wb);
    if (err != LXW_NO_ERROR)
        throw SheetError(QStringLiteral("Не удалось записать файл %1: %2").arg(fileName, QString::fromUtf8(lxw_strerror(err))));
}

// ---------------------------------------------------------------------------------------------
// Reading

namespace {

// Reads a little-endian 32-bit value. An offset running past the end yields 0, which matches none
// of the signatures checked below, so a truncated archive fails as "not a book".
quint32 u32(const QByteArray& b, qsizetype at)
{
    if (at + 4 > b.size()) return 0;
    const auto* p = reinterpret_cast<const uchar*>(b.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

// The 16-bit little-endian counterpart of u32, with the same 0 for an offset past the end.
quint16 u16(const QByteArray& b, qsizetype at)
{
    if (at + 2 > b.size()) return 0;
    const auto* p = reinterpret_cast<const uchar*>(b.constData() + at);
    return quint16(p[0] | p[1] << 8);
}

// The entries of a zip archive, inflated.
QHash<QString, QByteArray> unzip(const QByteArray& zip, const QString& fileName)
{
    // Builds the error object; the call sites throw it.
    auto bad = [&] { return SheetError(QStringLiteral("Файл %1 не является книгой .xlsx").arg(fileName)); };
    qsizetype eocd = -1;
    // The end-of-central-directory record is at least 22 bytes long and may be followed by a
    // comment of up to 65535 bytes. The scan therefore walks backward from size - 22 over that
    // window only.
    for (qsizetype i = zip.size() - 22; i >= 0 && i >= zip.size() - 22 - 65535; --i) {
        if (u32(zip, i) == 0x06054b50) {
            eocd = i;
            break;
        }
    }
    if (eocd < 0) throw bad();
    // In that record, offset 10 holds the total entry count and offset 16 holds where the central
    // directory starts.
    const int entries = u16(zip, eocd + 10);
    qsizetype at = u32(zip, eocd + 16);
    QHash<QString, QByteArray> out;
    for (int e = 0; e < entries; ++e) {
        // Each central-directory header is checked by its signature. Its fields sit at fixed
        // offsets: method 10, compressed size 20, uncompressed size 24, name, extra and comment
        // lengths 28/30/32, local header offset 42, name from 46.
        if (u32(zip, at) != 0x02014b50) throw bad();
        const int method = u16(zip, at + 10);
        const quint32 csize = u32(zip, at + 20);
        const quint32 usize = u32(zip, at + 24);
        const int nameLen = u16(zip, at + 28), extraLen = u16(zip, at + 30), commentLen = u16(zip, at + 32);
        const quint32 local = u32(zip, at + 42);
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLen));
        // Step over this header and its three variable parts to reach the next entry.
        at += 46 + nameLen + extraLen + commentLen;
        if (u32(zip, local) != 0x04034b50) throw bad();
        // Data starts after the 30-byte local header and the local name and extra fields. Their
        // lengths are read from the local header, since they may differ from the central one.
        const qsizetype data = local + 30 + u16(zip, local + 26) + u16(zip, local + 28);
        // Rejects an entry whose compressed bytes would run past the end of the archive.
        if (data + csize > zip.size()) throw bad();
        const QByteArray packed = zip.mid(data, csize);
        // Method 0 is stored as is and 8 is deflate; any other method makes the file unreadable.
        if (method == 0) {
            out.insert(name, packed);
        } else if (method == 8) {
            // The output buffer is sized from the central directory's uncompressed size. Inflating
            // with Z_FINISH in one call must end the stream within that buffer, otherwise rc is
            // not Z_STREAM_END and the file is refused.
            QByteArray plain(qsizetype(usize), Qt::Uninitialized);
            z_stream zs{};
            // Negative window bits select raw deflate with no zlib header, which is how zip stores
            // entries.
            if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) throw bad();
            zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
            zs.avail_in = uInt(packed.size());
            zs.next_out = reinterpret_cast<Bytef*>(plain.data());
            zs.avail_out = uInt(plain.size());
            const int rc = inflate(&zs, Z_FINISH);
            // The stream is released before rc is checked, so it is freed on failure too.
            inflateEnd(&zs);
            if (rc != Z_STREAM_END) throw bad();
            out.insert(name, plain);
        } else {
            throw bad();
        }
    }
    return out;
}

// "B12" -> (12, 2)
QPair<int, int> cellRef(QStringView ref)
{
    // Letters are read as a base-26 number with digits 1..26: "AB12" gives A → 1, then 1 × 26 + 2
    // = 28, and row 12. A reference with no digits yields row 0.
    int col = 0, i = 0;
    while (i < ref.size() && ref[i].isLetter()) col = col * 26 + (ref[i++].toUpper().unicode() - 'A' + 1);
    return {ref.mid(i).toInt(), col};
}

QStringList sharedStrings(const QByteArray& xml)
{
    // Each si element yields one string, with all its t runs joined. That keeps list positions
    // equal to the indices that cells of type "s" refer to.
    QStringList out;
    QXmlStreamReader r(xml);
    QString current;
    bool inSi = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("si")) {
            inSi = true;
            current.clear();
        } else if (r.isStartElement() && r.name() == QLatin1String("t") && inSi) {
            current += r.readElementText();
        } else if (r.isEndElement() && r.name() == QLatin1String("si")) {
            out << current;
            inSi = false;
        }
    }
    return out;
}

struct Style {
    bool textFormat = false;
    bool money = false;
    bool bold = false;
};

// Builds one Style per xf in cellXfs, in document order, so a cell's s attribute indexes the list
// directly. Custom number-format codes and the bold flag of each font are gathered first; they
// appear before cellXfs in the styles part.
QList<Style> styles(const QByteArray& xml)
{
    QHash<int, QString> numFmts;
    QList<bool> boldFonts;
    QList<Style> xfs;
    QXmlStreamReader r(xml);
    QString section;
    bool inFont = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const auto n = r.name();
            if (n == QLatin1String("numFmt")) {
                numFmts.insert(r.attributes().value(QLatin1String("numFmtId")).toInt(),
                               r.attributes().value(QLatin1String("formatCode")).toString());
            } else if (n == QLatin1String("fonts") || n == QLatin1String("cellXfs") || n == QLatin1String("cellStyleXfs")) {
                // The section being read is tracked so that xf elements under cellStyleXfs are not
                // taken as cell styles.
                section = n.toString();
            } else if (n == QLatin1String("font") && section == QLatin1String("fonts")) {
                inFont = true;
                // One entry per font, in order, so fontId indexes this list.
                boldFonts << false;
            } else if (n == QLatin1String("b") && inFont) {
                boldFonts.last() = true;
            } else if (n == QLatin1String("xf") && section == QLatin1String("cellXfs")) {
                const int numFmt = r.attributes().value(QLatin1String("numFmtId")).toInt();
                const int font = r.attributes().value(QLatin1String("fontId")).toInt();
                Style s;
                // Built-in format 49, or a custom code "@", means text; built-in 2, or a custom
                // "0.00", means money. These are the two codes the writer sets.
                s.textFormat = numFmt == 49 || numFmts.value(numFmt) == QLatin1String("@");
                s.money = numFmt == 2 || numFmts.value(numFmt) == QLatin1String("0.00");
                // A fontId outside the fonts read counts as not bold.
                s.bold = font >= 0 && font < boldFonts.size() && boldFonts[font];
                xfs << s;
            }
        } else if (r.isEndElement()) {
            if (r.name() == QLatin1String("font")) inFont = false;
            // Closing the section element clears it, so later elements are matched against no
            // section.
            if (r.name() == section) section.clear();
        }
    }
    return xfs;
}

// A c element sets the position, type and style that its following v or t child uses to fill the
// value.
void readSheet(const QByteArray& xml, const QStringList& strings, const QList<Style>& xfs, Worksheet& sheet)
{
    QXmlStreamReader r(xml);
    QPair<int, int> at;
    QString type;
    int style = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("c")) {
            at = cellRef(r.attributes().value(QLatin1String("r")));
            type = r.attributes().value(QLatin1String("t")).toString();
            // A missing s attribute gives 0, the first cell style.
            style = r.attributes().value(QLatin1String("s")).toInt();
            SheetCell& c = sheet.rawCell(at.first, at.second);
            // A style index beyond the list gives a default Style: not text, not money, not bold.
            const Style st = xfs.value(style);
            c.textFormat = st.textFormat;
            c.money = st.money;
            c.bold = st.bold;
        } else if (r.isStartElement() && (r.name() == QLatin1String("v") || r.name() == QLatin1String("t"))) {
            const QString v = r.readElementText();
            SheetCell& c = sheet.rawCell(at.first, at.second);
            // Type "s" means the value is an index into the shared strings; an index out of range
            // gives an empty text.
            if (type == QLatin1String("s")) {
                c.text = strings.value(v.toInt());
            } else if (type == QLatin1String("str") || type == QLatin1String("inlineStr")) {
                c.text = v;
            } else {
                // Any other type, or none, is read as a number, and the raw text is kept alongside
                // it.
                c.isNumber = true;
                c.number = v.toDouble();
                c.text = v;
            }
        } else if (r.isStartElement() && r.name() == QLatin1String("col")) {
            if (r.attributes().hasAttribute(QLatin1String("width"))) {
                const int first = r.attributes().value(QLatin1String("min")).toInt();
                const int last = r.attributes().value(QLatin1String("max")).toInt();
                // Every column of a min..max range that has a width is marked for autofit. At most
                // 256 columns are marked per col element.
                for (int c = first; c <= last && c - first < 256; ++c) sheet.autofitColumn(c);
            }
        }
    }
}

} // namespace

// Unzips the whole file, requires the workbook part, then maps relationship ids to part paths.
// Shared strings and styles are read once, before any sheet, because every sheet refers to them.
void read(const QString& fileName, Workbook& book)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) throw SheetError(QStringLiteral("Не удалось открыть файл %1").arg(fileName));
    const QHash<QString, QByteArray> parts = unzip(f.readAll(), fileName);
    const QByteArray workbookXml = parts.value(QStringLiteral("xl/workbook.xml"));
    if (workbookXml.isEmpty()) throw SheetError(QStringLiteral("Файл %1 не является книгой .xlsx").arg(fileName));

    // Sheet order from the workbook, paths from its relationships.
    QHash<QString, QString> targets;
    QXmlStreamReader rels(parts.value(QStringLiteral("xl/_rels/workbook.xml.rels")));
    while (!rels.atEnd()) {
        rels.readNext();
        if (rels.isStartElement() && rels.name() == QLatin1String("Relationship"))
            targets.insert(rels.attributes().value(QLatin1String("Id")).toString(),
                           rels.attributes().value(QLatin1String("Target")).toString());
    }
    const QStringList strings = sharedStrings(parts.value(QStringLiteral("xl/sharedStrings.xml")));
    const QList<Style> xfs = styles(parts.value(QStringLiteral("xl/styles.xml")));
    QXmlStreamReader wb(workbookXml);
    while (!wb.atEnd()) {
        wb.readNext();
        if (!wb.isStartElement() || wb.name() != QLatin1String("sheet")) continue;
        QString rid;
        // Matched by local name, so the attribute is found whatever prefix its namespace carries.
        for (const auto& a : wb.attributes()) {
            if (a.name() == QLatin1String("id")) rid = a.value().toString();
        }
        QString target = targets.value(rid);
        // A target starting with "/" is taken from the package root; any other is relative to
        // "xl/". For example, "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml".
        if (target.startsWith(QLatin1Char('/'))) target = target.mid(1);
        else target = QStringLiteral("xl/") + target;
        Worksheet* sheet = book.addSheet();
        // A target that names no part gives empty XML, so the added sheet stays without cells.
        readSheet(parts.value(target), strings, xfs, *sheet);
    }
    // Sheets are added as they are read, so a workbook listing none is refused only after the
    // loop.
    if (book.sheetCount() == 0) throw SheetError(QStringLiteral("В книге %1 нет листов").arg(fileName));
    book.setFileName(fileName);
}

} // namespace xlsxfile
