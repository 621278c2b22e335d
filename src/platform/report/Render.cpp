// Painting built report pages: onto a PDF file, a printer, and into the print preview.
#include "Report.h"

#include "platform/FileName.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Seams.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QGraphicsView>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTimer>
#include <QToolBar>

namespace report {

// Painting builds its fonts with the same unhinted settings the layout measured with, so each
// run's width on the device matches the width stored in its TextRun.
QFont makeFont(const FontSpec& spec); // Layout.cpp

// One QFont per entry of Document::fonts, in the same order, so a TextRun's font index picks its
// QFont directly.
struct PagePainter::Fonts {
    std::vector<QFont> fonts;
};

PagePainter::PagePainter(QPainter& painter, const Document& doc)
    : p_(painter), doc_(doc), fonts_(std::make_unique<Fonts>())
{
    for (const FontSpec& spec : doc.fonts) fonts_->fonts.push_back(makeFont(spec));
    // Points to device pixels; fonts given in points scale with the device by themselves.
    sx_ = painter.device()->logicalDpiX() / 72.0;
    sy_ = painter.device()->logicalDpiY() / 72.0;
}

PagePainter::~PagePainter() = default;

// Painting order follows Page: boxes, then pictures, then text, then rules on top. The outer
// save/restore hands the painter back unchanged. The index must be a valid page: at() does not
// clamp it.
void PagePainter::paint(int pageIndex)
{
    const Page& page = doc_.pages.at(pageIndex);
    const auto rect = [this](const QRectF& r) { return QRectF(r.x() * sx_, r.y() * sy_, r.width() * sx_, r.height() * sy_); };
    p_.save();
    for (const Box& b : page.boxes) p_.fillRect(rect(b.rect), b.fill);
    for (const Picture& pic : page.pictures) {
        // Each picture gets its own save/restore, so any pen, font or transform it sets cannot
        // reach the text and rules painted after it.
        p_.save();
        // Only the horizontal scale is passed as pixels per point, so a device with unequal
        // horizontal and vertical dpi scales a picture's pens by its horizontal dpi.
        pic.drawing->paint(p_, rect(pic.rect), sx_);
        p_.restore();
    }

    p_.setPen(Qt::black);
    // Starts at -1 so the first non-empty run always sets its font; after that the font changes
    // only when the index changes.
    int font = -1;
    for (const TextRun& t : page.texts) {
        // Runs with no text, such as a page number whose fitted text came out empty, are skipped.
        if (t.text.isEmpty()) continue;
        if (t.font != font) {
            font = t.font;
            p_.setFont(fonts_->fonts[size_t(font)]);
        }
        // The point form of drawText places the text's baseline at the point, which is what
        // TextRun::origin holds.
        p_.drawText(QPointF(t.origin.x() * sx_, t.origin.y() * sy_), t.text);
    }

    for (const Rule& r : page.rules) {
        // The rule's width in points is scaled to device pixels. A flat cap keeps the line from
        // extending half its width past each end.
        QPen pen(r.colour, r.width * sx_, r.style);
        pen.setCapStyle(Qt::FlatCap);
        p_.setPen(pen);
        p_.drawLine(QLineF(r.line.x1() * sx_, r.line.y1() * sy_, r.line.x2() * sx_, r.line.y2() * sy_));
    }
    p_.restore();
}

namespace {

QPageLayout paperLayout(const Document& doc, const QMarginsF& margins)
{
    // An A4 page, turned by the document's orientation, with margins given in millimetres.
    return QPageLayout(QPageSize(QPageSize::A4), doc.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       margins, QPageLayout::Millimeter);
}

// Paints every page, starting a new device page between them.
template <class Device>
void paintAll(const Document& doc, Device& device, QPainter& painter)
{
    // A single PagePainter serves every page, so the fonts are built once per device.
    PagePainter pages(painter, doc);
    for (int i = 0; i < doc.pages.size(); ++i) {
        // The device already holds a first page once the painter has begun, so a new page is
        // started only before the second and later pages.
        if (i > 0) device.newPage();
        pages.paint(i);
    }
}

QString defaultPdfPath(const QString& title)
{
    const QString name = fileNameOf(title, QStringLiteral("Отчёт"));
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(name + QStringLiteral(".pdf"));
}

// Keeps a preview at the top of its first page while its window opens: the window is shown and
// maximised after the pages were fitted to it, and each of its first resizes fits them again,
// leaving the view somewhere down the first page. Once the user scrolls, the view is his.
class FirstPageOnOpen : public QObject {
public:
    // Parented to the preview widget, so it is deleted with it. It watches the window for Show and
    // the page view's viewport for Resize.
    FirstPageOnOpen(QPrintPreviewWidget* preview, QGraphicsView* view) : QObject(preview), preview_(preview), view_(view)
    {
        preview->window()->installEventFilter(this);
        view->viewport()->installEventFilter(this);
        // actionTriggered fires only when the user acts on a scroll bar, not on setValue, so the
        // reset in toFirstPage never counts as the user scrolling.
        for (QScrollBar* bar : {view->verticalScrollBar(), view->horizontalScrollBar()})
            connect(bar, &QAbstractSlider::actionTriggered, this, [this] { moved_ = true; });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!moved_ && (event->type() == QEvent::Show || event->type() == QEvent::Resize))
            QTimer::singleShot(0, this, [this] { toFirstPage(); });
        return QObject::eventFilter(watched, event);
    }

private:
    void toFirstPage()
    {
        if (moved_) return;
        preview_->setCurrentPage(1);
        // Only in fit-to-width can the first page be taller than the view, so only then is the
        // view scrolled back to the top.
        if (preview_->zoomMode() == QPrintPreviewWidget::FitToWidth)
            view_->verticalScrollBar()->setValue(view_->verticalScrollBar()->minimum());
    }

    QPrintPreviewWidget* preview_;
    QGraphicsView* view_;
    bool moved_ = false;
};

} // namespace

void writePdf(const Document& doc, const QString& path)
{
    QPdfWriter writer(path);
    // No margins: the built pages already place everything from the paper's corner.
    writer.setPageLayout(paperLayout(doc, QMarginsF()));
    writer.setTitle(doc.title);
    writer.setCreator(QCoreApplication::applicationName());
    QPainter painter;
    // The painter fails to begin when the writer cannot write to the path; the error names the
    // path.
    if (!painter.begin(&writer)) throw ReportError(QStringLiteral("Не удалось записать файл %1").arg(path));
    paintAll(doc, writer, painter);
    painter.end();
}

void setUpPrinter(QPrinter& printer, const Document& doc)
{
    printer.setPageLayout(paperLayout(doc, QMarginsF(10, 10, 10, 10)));
    // With a full page, the painter's origin is the paper's corner, which the pages' coordinates
    // assume.
    printer.setFullPage(true); // the pages carry their own margins
    printer.setDocName(doc.title);
}

void printDocument(const Document& doc, QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer)) throw ReportError(QStringLiteral("Не удалось начать печать"));
    paintAll(doc, printer, painter);
    painter.end();
}

void Report::renderToPdf(const QString& path) { writePdf(document(), path); }

void Report::print(QPrinter& printer) { printDocument(document(), printer); }

bool Report::print()
{
    const Document& doc = document();
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, doc);
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    // If the dialog is cancelled, nothing is printed and the call returns false.
    if (dialog.exec() != QDialog::Accepted) return false;
    printDocument(doc, printer);
    return true;
}

void Report::preview() { previewDocument(document()); }

void previewDocument(const Document& doc)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, doc);

    QPrintPreviewDialog dialog(&printer, QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("ReportPreview"));
    dialog.setWindowTitle(doc.title.isEmpty() ? QStringLiteral("Предварительный просмотр") : doc.title);
    // The preview asks for its pages on each refresh, and every request repaints the whole
    // document. The dialog is local, so the captured reference to doc is never used after this
    // function returns.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&doc](QPrinter* p) { ui::guarded([&] { printDocument(doc, *p); }); });

    // Portrait pages fill the window's width; a landscape page is shown whole; either opens at the
    // top of the first page. Triggering the dialog's own action keeps its toolbar buttons in step
    // with the zoom.
    const QString fit = doc.landscape ? QStringLiteral("fitPageAction") : QStringLiteral("fitWidthAction");
    // If the dialog has no action under that object name, the preview widget is zoomed directly
    // instead.
    if (auto* action = dialog.findChild<QAction*>(fit)) {
        action->trigger();
    } else if (auto* view = dialog.findChild<QPrintPreviewWidget*>()) {
        if (doc.landscape) view->fitInView();
        else view->fitToWidth();
    }
    if (auto* view = dialog.findChild<QPrintPreviewWidget*>()) {
        if (auto* pages = view->findChild<QGraphicsView*>()) new FirstPageOnOpen(view, pages);
    }
    auto* save = new QAction(QStringLiteral("Сохранить в PDF"), &dialog);
    save->setObjectName(QStringLiteral("SavePdf"));
    if (auto* toolbar = dialog.findChild<QToolBar*>()) toolbar->addAction(save);
    else dialog.addAction(save);
    ui::on(save, &QAction::triggered, &dialog, [&doc] {
        const QString path = ui::saveFileName(QStringLiteral("Сохранить в PDF"), defaultPdfPath(doc.title),
                                              QStringLiteral("PDF (*.pdf)"));
        // An empty path means the user cancelled the file dialog.
        if (path.isEmpty()) return;
        writePdf(doc, path);
        ui::messageBox(QStringLiteral("Отчёт сохранён в файл:\n%1").arg(QDir::toNativeSeparators(path)),
                       QStringLiteral("Сохранить в PDF"), ui::MB_ICONINFORMATION);
    });

    // The dialog is maximised before it runs, so its first resizes arrive while FirstPageOnOpen
    // still keeps the view at the first page.
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    ui::runPreview(&dialog);
}

} // namespace report
