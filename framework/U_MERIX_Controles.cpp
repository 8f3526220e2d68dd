// The helpers of U_MERIX that work on windows' controls.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <sstream>

#include "framework/U_MERIX.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"

namespace U_MERIX {

namespace {

// What the enabling walk does with a control: a plain or data-bound text edit (TDBEdit is a
// TEdit) only becomes read-only; every other input control is disabled. Classified by one walk up
// its class chain (the walk visits every widget of a window, most of them labels and panels,
// and asking each of eight classes in turn walked that chain eight times).
enum class Entrada { nenhuma, editSimples, controle };

Entrada classifica(const QMetaObject* classe) {
    static const QMetaObject* const controles[] = {
        &QLineEdit::staticMetaObject,       &QPlainTextEdit::staticMetaObject,  &QTextEdit::staticMetaObject,
        &QAbstractButton::staticMetaObject, &ui::TRadioGroup::staticMetaObject, &QDateTimeEdit::staticMetaObject,
        &QComboBox::staticMetaObject,       &QAbstractItemView::staticMetaObject};
    for (const QMetaObject* m = classe; m && m != &QWidget::staticMetaObject; m = m->superClass()) {
        if (m == &ui::TEdit::staticMetaObject) return Entrada::editSimples;
        for (const QMetaObject* c : controles)
            if (m == c) return Entrada::controle;
    }
    return Entrada::nenhuma;
}

// A window has a few thousand widgets of a few dozen classes: each class is classified once and
// kept in a small table by its address, so that the walk's look-up is one probe (a class that
// meets another in its slot is only classified again). (Widgets are made and walked on the GUI
// thread only.)
Entrada tipoDeEntrada(const QWidget* w) {
    struct Classificada {
        const QMetaObject* classe = nullptr;
        Entrada entrada = Entrada::nenhuma;
    };
    static std::array<Classificada, 256> classificadas;
    const QMetaObject* classe = w->metaObject();
    Classificada& c = classificadas[(reinterpret_cast<uintptr_t>(classe) >> 4) % classificadas.size()];
    if (c.classe != classe) c = {classe, classifica(classe)};
    return c.entrada;
}

template <typename F>
void percorre(QWidget* container, const F& f) {
    // The children as they stand when the level starts (a shared copy, made once a level: a
    // window's walk visits a few thousand widgets).
    const QObjectList filhos = container->children();
    for (QObject* o : filhos) {
        if (!o->isWidgetType()) continue;
        auto* c = static_cast<QWidget*>(o);
        if (!c->children().isEmpty()) percorre(c, f);
        f(c);
    }
}

std::string nomeArquivoSeguro(const std::string& form) {
    std::string n = form;
    for (auto& c : n)
        if (c == '/' || c == '\\' || c == '\0') c = '_';
    if (n == "." || n == "..") n = "_";
    return n;
}

}  // namespace

void HabilitaControles(QWidget* container, bool flag) {
    if (!container) return;
    percorre(container, [flag](QWidget* c) {
        switch (tipoDeEntrada(c)) {
        case Entrada::editSimples: static_cast<QLineEdit*>(c)->setReadOnly(!flag); break;
        case Entrada::controle: c->setEnabled(flag); break;
        case Entrada::nenhuma: break;
        }
    });
}

void CarregaImagemCampo(db::Dataset& ds, const std::string& coluna, const std::string& arquivo) {
    if (ds.State() != db::dsEdit && ds.State() != db::dsInsert) return;
    QString nome = QString::fromStdString(arquivo);
    QByteArray jpeg;
    if (QFileInfo(nome).suffix().toUpper() == "BMP") {
        QImage bmp;
        if (!bmp.load(nome, "BMP")) throw std::runtime_error("Bitmap image is not valid");
        QBuffer buf(&jpeg);
        buf.open(QIODevice::WriteOnly);
        bmp.save(&buf, "JPG");
    } else {
        QFile f(nome);
        if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("Cannot open file \"" + arquivo + "\"");
        jpeg = f.readAll();
        QImage check;
        if (!check.loadFromData(jpeg, "JPG")) throw std::runtime_error("JPEG error #53");
    }
    ds.FieldByName(coluna).AsBlob(db::Blob(jpeg.begin(), jpeg.end()));
}

void SalvaPreferenciaUsuario(const std::string& form, QGroupBox* grupo) {
    std::string ini;
    if (grupo)
        percorre(grupo, [&](QWidget* c) {
            if (auto* cb = qobject_cast<QCheckBox*>(c))
                ini += "[" + cb->objectName().toStdString() + "]\nChecked=" + (cb->isChecked() ? "True" : "False") + "\n\n";
        });
    QByteArray ansi = QString::fromStdString(ini).toLatin1();
    db::Query q("Data_Base");
    for (const char* l : {"BEGIN ", "  UPDATE MERIX.PREFERENCIA_USUARIO ", "     SET PREFERENCIA = :PREFERENCIA ",
                          "   WHERE USERNAME = USER ", "     AND FORM = :FORM; ", " IF SQL%NOTFOUND THEN ",
                          "   INSERT INTO MERIX.PREFERENCIA_USUARIO ( ", "     ID_PREFERENCIA_USUARIO, ", "     USERNAME, ",
                          "     FORM, ", "     PREFERENCIA) ", "   VALUES ( ", "     MERIX.SQ_PREFERENCIA_USUARIO.NEXTVAL, ",
                          "     USER, ", "     :FORM, ", "     :PREFERENCIA ", "   ); ", " END IF; ", "END; "})
        q.SQL.Add(l);
    q.ParamByName("PREFERENCIA").AsBlob(db::Blob(ansi.begin(), ansi.end()));
    q.ParamByName("FORM").AsString(form);
    q.ExecSQL();
}

void CarregaPreferenciaUsuario(const std::string& form, QGroupBox* grupo) {
    db::Blob conteudo;
    {
        db::Query q("Data_Base");
        for (const char* l : {"SELECT P.PREFERENCIA ", "  FROM MERIX.PREFERENCIA_USUARIO P ", " WHERE P.USERNAME = USER ",
                              "   AND P.FORM = :FORM "})
            q.SQL.Add(l);
        q.ParamByName("FORM").AsString(form);
        q.Open();
        if (!q.Eof()) conteudo = q.Fields(0).AsBlob();
    }
    // The choices go through a file in the user's private folder, which is left there. The file is
    // opened without following a link, so a link put in its place never redirects the write.
    const std::string caminho = PastaPrivadaUsuario() + nomeArquivoSeguro(form) + ".INI";
    auto falha = [&caminho](const char* acao) {
        return std::runtime_error(std::string("Não foi possível ") + acao + " o arquivo " + caminho + ": " +
                                  std::strerror(errno));
    };
    {
        int fd = ::open(caminho.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) throw falha("gravar");
        const auto* p = reinterpret_cast<const char*>(conteudo.data());
        size_t resta = conteudo.size();
        while (resta > 0) {
            ssize_t n = ::write(fd, p, resta);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                auto e = falha("gravar");
                ::close(fd);
                throw e;
            }
            p += n;
            resta -= size_t(n);
        }
        ::close(fd);
    }
    std::string lido;
    {
        int fd = ::open(caminho.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) throw falha("ler");
        char buf[4096];
        for (;;) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                auto e = falha("ler");
                ::close(fd);
                throw e;
            }
            if (n == 0) break;
            lido.append(buf, size_t(n));
        }
        ::close(fd);
    }
    std::map<std::string, std::string> checked;  // section -> value of "Checked"
    {
        std::istringstream in(lido);
        std::string linha, secao;
        while (std::getline(in, linha)) {
            if (!linha.empty() && linha.back() == '\r') linha.pop_back();
            if (linha.size() >= 2 && linha.front() == '[' && linha.back() == ']') {
                secao = QString::fromLatin1(linha.substr(1, linha.size() - 2).c_str()).toUpper().toStdString();
            } else if (auto eq = linha.find('='); eq != std::string::npos && !secao.empty()) {
                if (QString::fromLatin1(linha.substr(0, eq).c_str()).trimmed().compare("Checked", Qt::CaseInsensitive) == 0)
                    checked[secao] = linha.substr(eq + 1);
            }
        }
    }
    if (!grupo) return;
    percorre(grupo, [&](QWidget* c) {
        auto* cb = qobject_cast<QCheckBox*>(c);
        if (!cb) return;
        auto it = checked.find(cb->objectName().toUpper().toStdString());
        if (it == checked.end()) return;  // default: its current state
        QString v = QString::fromLatin1(it->second.c_str()).trimmed();
        // A value that is not a boolean leaves the box as it is.
        if (v.compare("True", Qt::CaseInsensitive) == 0 || v == "-1" || v == "1") cb->setChecked(true);
        else if (v.compare("False", Qt::CaseInsensitive) == 0 || v == "0") cb->setChecked(false);
    });
}

}  // namespace U_MERIX
