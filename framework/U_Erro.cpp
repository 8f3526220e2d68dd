/*
 * Turns a raised exception into something the user can read. Translate passes the raw message to a
 * database function on "Data_Base", shows the text it returns in a small frameless window and
 * keeps the raw message for copying. A message containing CTB_ONLINE takes another path: the
 * inconsistencies are recorded, listed in their own window and then cleared. TranslateGlobal is
 * the static entry point and needs F_Erro to be set; without it the error goes on to the caller as
 * a new exception.
 */
#include "framework/U_Erro.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStyle>

#include "framework/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/ui/Lang.h"

TF_Erro* F_Erro = nullptr;

namespace {

const char* const kClass = "TF_Erro";

// The static flag makes the registration happen once per process, however many windows are built.
// The constructor calls this before it attaches the window to the dispatcher.
void registerTexts() {
    static bool done = false;
    if (done) return;
    done = true;
    ui::LangDispatcher::instance().registerClass(
        kClass, {
                    {"", "Caption", {"Mensagem", "Mensaje", "Message"}},
                    {"SpeedButton1", "Caption", {"&OK", "&OK", "&OK"}},
                    {"Copiarinformaestcnicas1", "Caption",
                     {"Copiar informações técnicas", "Copiar información técnica", "Copy technical information"}},
                    {"Fechar1", "Caption", {"Fechar", "Cerrar", "Close"}},
                });
}

QPixmap background(QSize size) {
    QPixmap pm(size);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
    g.setColorAt(1, QColor(0xE4, 0xEC, 0xF7));
    p.fillRect(pm.rect(), g);
    p.setPen(QColor(0x7A, 0x96, 0xC2));
    // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so the
    // rectangle is shrunk by one. For 460 x 210 the border then falls on column 459 and row 209,
    // the last ones in the pixmap.
    p.drawRect(pm.rect().adjusted(0, 0, -1, -1));
    return pm;
}

}  // namespace

TF_Erro::TF_Erro(QWidget* parent) : ui::TForm(parent, "F_Erro") {
    registerTexts();
    setWindowFlag(Qt::FramelessWindowHint, true);
    setCaption(QStringLiteral("Mensagem"));
    const QSize size(460, 210);
    setFixedSize(size);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    Image1 = ui::component<QLabel>(this, "Image1");
    Image1->setGeometry(0, 0, size.width(), size.height());
    Image1->setScaledContents(true);
    Image1->setPixmap(background(size));
    Image2 = ui::component<QLabel>(this, "Image2");
    Image2->setGeometry(16, 20, 48, 48);
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));

    Memo1 = ui::component<ui::TMemo>(this, "Memo1");
    Memo1->setGeometry(80, 16, size.width() - 96, size.height() - 70);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    // Leaves the memo's viewport unpainted so that the gradient of Image1, created earlier and
    // therefore stacked below, shows behind the text.
    Memo1->viewport()->setAutoFillBackground(false);

    SpeedButton1 = ui::component<ui::TSpeedButton>(this, "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("&OK"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setGeometry(size.width() - 100, size.height() - 44, 84, 28);
    SpeedButton1->OnClick = [this] { SpeedButton1Click(); };

    PopupMenu1 = ui::component<ui::TPopupMenu>(this, "PopupMenu1");
    Copiarinformaestcnicas1 = PopupMenu1->add("Copiarinformaestcnicas1", QStringLiteral("Copiar informações técnicas"),
                                              {}, [this] { Copiarinformaestcnicas1Click(); });
    Fechar1 = PopupMenu1->add("Fechar1", QStringLiteral("Fechar"), QKeySequence(Qt::Key_Return),
                              [this] { SpeedButton1Click(); });
    ui::setPopupMenu(Memo1, PopupMenu1);

    Q_Mensagem.Name = "Q_Mensagem";
    Q_Mensagem.DatabaseName = "Data_Base";
    OnShow = [this] {
        QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect();
        // Both centres are subtracted to get the top-left corner. With an available area of 1920 x
        // 1040 at the origin, (959, 519) minus (229, 104) places the window at (730, 415).
        if (screen.isValid()) move(screen.center() - rect().center());
        Memo1->setFocus();
    };
    ui::LangDispatcher::instance().attach(this, kClass);
    DoCreate();
}

TF_Erro::~TF_Erro() { ui::LangDispatcher::instance().detach(this); }

void TF_Erro::Translate(QObject* Sender, const std::exception& E) {
    // The null test matters because building a std::string from a null pointer is undefined.
    const std::string message = E.what() ? E.what() : "";
    if (message.find("CTB_ONLINE") != std::string::npos) {
        ContabilizacaoOnLine();
        return;
    }
    // Stored before the query runs, so the raw message is already kept if the lookup itself
    // raises. The CTB_ONLINE path returns earlier and leaves the previous value in place.
    sMensagemTecnica = message;
    Q_Mensagem.Close();
    Q_Mensagem.SQL.Clear();
    Q_Mensagem.SQL.Add("select merix.pkg_erro.mensagem_erro(:1) mensagem from dual");
    Q_Mensagem.ParamByName("1").AsString(message);
    Q_Mensagem.Open();
    const std::string text = Q_Mensagem.FieldByName("mensagem").AsString();
    Q_Mensagem.Close();
    Memo1->setText(text);
    // An error raised while the window is already up (a handler of a window behind it) only
    // replaces the text: the window cannot run a second modal loop over its own.
    if (inModalLoop()) return;
    ShowModal();
}

void TF_Erro::SpeedButton1Click() { setModalResult(ui::mrOk); }

std::string TF_Erro::TextoInformacoesTecnicas() const {
    std::string t;
    for (const std::string& line : {std::string("****** Mensagem Exibida ******"), Memo1->Text(), std::string(),
                                    std::string("****** Mensagem Técnica ******"), sMensagemTecnica})
        t += line + "\n";
    return t;
}

void TF_Erro::Copiarinformaestcnicas1Click() {
    QGuiApplication::clipboard()->setText(QString::fromStdString(TextoInformacoesTecnicas()));
}

// The order matters: record the inconsistencies, show them, then clear them. Clearing runs whether
// or not the window could be shown, so the rows do not carry over to the next error.
void TF_Erro::ContabilizacaoOnLine() {
    {
        db::Query grava("Data_Base");
        grava.SQL.Add("BEGIN  MERIX_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
        grava.ExecSQL();
    }
    auto zera = [] {
        db::Query q("Data_Base");
        q.SQL.Add(
            "BEGIN  MERIX_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
            "MERIX_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
        q.ExecSQL();
    };
    // Owned by this function, which has to free it on the normal path and on the failing one.
    auto* janela = new TF_ProcessarContabilizacaoInconsistencia();
    try {
        janela->Q_Inconsistencia.Close();
        janela->Q_Inconsistencia.Open();
        // With nothing recorded no window appears, but the clearing below still runs.
        if (!janela->Q_Inconsistencia.IsEmpty()) janela->ShowModal();
    } catch (...) {
        janela->Free();
        try {
            zera();
        } catch (...) {
            // the failure being reported is the first one
        }
        // The inner handler has ended by now, so the bare throw raises the first exception again,
        // not one from zera.
        throw;
    }
    janela->Free();
    // Outside the try block: a failure to clear reaches the caller here, whereas after an earlier
    // failure it is swallowed.
    zera();
}

void TF_Erro::TranslateGlobal(QObject* Sender, const std::exception& E) {
    if (F_Erro) {
        F_Erro->Translate(Sender, E);
        return;
    }
    // Only the text survives; the caller receives a std::runtime_error whatever the type of E was.
    throw std::runtime_error(E.what());
}
