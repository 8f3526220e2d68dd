/*
 * Decides whether a loading list may leave by walking through its orders and settling each
 * client's state, first from the local block history and then from the tax registry. The caller
 * starts with gerenciaConsultaClienteSefaz, which shows the window modally only when needed;
 * showing arms the check and the first activation runs it. The results stay in bloqueado,
 * qtdeNaoConsultado and sMsg for the caller to read afterwards. When clients were left unchecked,
 * validarPedidosSemConsulta is the separate step that asks for a release.
 */
#include "orderpatch/orders/dialogs/U_ExpedicaoNovoConsultaClienteSefaz.h"

#include <QDate>

#include <cmath>

#include "framework/C_Global_Form5.h"
#include "framework/U_MERIX.h"
#include "framework/U_SEFAZ.h"
#include "orderpatch/orders/Pedido.h"
#include "orderpatch/loading/Romaneio.h"
#include "orderpatch/orders/dialogs/U_ExpedicaoLogin.h"
#include "platform/db/Query.h"
#include "platform/ui/Messages.h"

TF_ExpedicaoNovoConsultaClienteSefaz* F_ExpedicaoNovoConsultaClienteSefaz = nullptr;

namespace {
// The cells are 8, 31, 17 and 12 characters wide. PrefixoLinha and the status texts in
// executaConsultaSefaz are padded to the same widths, so a change here must be made there too.
const char* const kMoldura = "+--------+-------------------------------+-----------------+------------+";
const char* const kTitulo = "| PEDIDO | CLIENTE                       | SITUAÇÃO SEFAZ  |  BLOQUEADO |";
const QColor kVerde(0, 128, 0);
const QColor kVermelho(Qt::red);
const QColor kPreto(Qt::black);

// Rounds to a whole number and pads on the left: 1234 at width 8 becomes four spaces and 1234.
// Text longer than the width is cut, which keeps the columns in line.
QString alinhaDireita(double v, int largura) {
    return QString::number(qint64(std::llround(v))).rightJustified(largura, ' ', true);
}
}  // namespace

TF_ExpedicaoNovoConsultaClienteSefaz::TF_ExpedicaoNovoConsultaClienteSefaz(QWidget* owner)
    : TF_Single_Form5(owner, "F_ExpedicaoNovoConsultaClienteSefaz") {
    setCaption(QStringLiteral("Consulta Cliente Sefaz"));
    lblConsultandoRomaneio = ui::component<ui::TLabel>(ClientArea, "lblConsultandoRomaneio");
    barraProgressoConsulta = ui::component<QProgressBar>(ClientArea, "barraProgressoConsulta");
    redtResultado = ui::component<QTextEdit>(ClientArea, "redtResultado");
    redtResultado->setReadOnly(true);
    redtResultado->setLineWrapMode(QTextEdit::NoWrap);
    redtResultado->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont fonte(QStringLiteral("Lucida Console"));
    fonte.setStyleHint(QFont::Monospace);
    fonte.setFixedPitch(true);
    redtResultado->setFont(fonte);
    redtResultado->setMinimumSize(620, 300);
    ClientLayout->addWidget(lblConsultandoRomaneio);
    ClientLayout->addWidget(barraProgressoConsulta);
    ClientLayout->addWidget(redtResultado, 1);
    // The previous global is kept so that the destructor can put it back; until then, code that
    // goes through F_SEFAZ reaches this window's object.
    sefazAnterior_ = F_SEFAZ;
    SEFAZ = new TF_SEFAZ(this);
    F_SEFAZ = SEFAZ;
    OnShow = [this] { FormShow(); };
    OnActivate = [this] { FormActivate(); };
}

TF_ExpedicaoNovoConsultaClienteSefaz::~TF_ExpedicaoNovoConsultaClienteSefaz() {
    // Restored only if the global still points at this window's object, so a value set by someone
    // else in the meantime is not overwritten.
    if (F_SEFAZ == SEFAZ) F_SEFAZ = sefazAnterior_;
    delete SEFAZ;
    SEFAZ = nullptr;
}

void TF_ExpedicaoNovoConsultaClienteSefaz::FormShow() {
    TF_Single_Form5::FormShow();
    barraProgressoConsulta->setValue(0);
    lblConsultandoRomaneio->clear();
    redtResultado->clear();
    // Only arms the check; FormActivate consumes the flag and does the work.
    consultaPendente_ = true;
}

// The check runs once per showing: a second activation (the user coming back from another
// window) would query the registry again and record every answer twice.
void TF_ExpedicaoNovoConsultaClienteSefaz::FormActivate() {
    if (!consultaPendente_) return;
    consultaPendente_ = false;
    executaConsultaSefaz();
}

void TF_ExpedicaoNovoConsultaClienteSefaz::gerenciaConsultaClienteSefaz(double romaneio) {
    romaneioConsulta = romaneio;
    db::Query q("Data_Base");
    // A category with a null flag counts as 1, so it asks for the check. Two orders with flags
    // null and 0 sum to 1 and open the window; only 0 flags skip it.
    q.SQL.Add("SELECT SUM(NVL(CP.CONSULTA_SIT_CLIENTE_SEFAZ, 1)) QTDE");
    q.SQL.Add("  FROM MERIX_VEN.PEDIDO P, MERIX_VEN.CATEGORIA_PEDIDO CP");
    q.SQL.Add(" WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO");
    q.SQL.Add("   AND P.SEQUENCIAL_ROMANEIO = :ROMANEIO");
    q.ParamByName("ROMANEIO").AsFloat(romaneio);
    q.Open();
    if (q.Fields(0).AsFloat() > 0) {
        // The check runs inside this call, so the result fields are filled when it returns.
        ShowModal();
    } else {
        bloqueado = false;
        qtdeNaoConsultado = 0;
    }
}

void TF_ExpedicaoNovoConsultaClienteSefaz::escreve(const std::string& linha, const QColor& cor) {
    redtResultado->setTextColor(cor);
    redtResultado->append(QString::fromStdString(linha));
}

// Order 1234 of client 56 gives "|    1234|      56-", then the name padded to 22 characters and a
// closing bar. The client cell is 8 + 1 + 22 = 31 wide, as in the frame.
std::string TF_ExpedicaoNovoConsultaClienteSefaz::PrefixoLinha(double numeroPedido, double codigoCliente,
                                                                const std::string& fantasia) {
    // Cut as a QString, so an accented letter takes one column rather than its two UTF-8 bytes.
    const QString nome = QString::fromStdString(fantasia).left(22).leftJustified(22, ' ');
    return ("|" + alinhaDireita(numeroPedido, 8) + "|" + alinhaDireita(codigoCliente, 8) + "-" + nome + "|").toStdString();
}

void TF_ExpedicaoNovoConsultaClienteSefaz::executaConsultaSefaz() {
    // Reset before anything else, so that the early return for an empty list also leaves fresh
    // results.
    bloqueado = false;
    qtdeNaoConsultado = 0;
    sMsg.clear();
    db::Query q("Data_Base");
    q.SQL.Add("SELECT /*PRG #9001*/ P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, P.CODIGO_EMPRESA, C.CODIGO_CLIENTE, C.CGC, C.UF,");
    // The window count puts the total number of rows on each row, which gives the progress bar its
    // maximum before the loop starts.
    q.SQL.Add("       SUBSTR(C.NOME_FANTAZIA, 1, 22) NOME_FANTAZIA, C.TIPO_PESSOA, COUNT(*) OVER () QTDE");
    q.SQL.Add("  FROM MERIX_FIN.CLIENTE C, MERIX_VEN.PEDIDO P, MERIX_VEN.CATEGORIA_PEDIDO CP, MERIX_VEN.ROMANEIO R");
    q.SQL.Add(" WHERE C.CODIGO_CLIENTE = P.CODIGO_CLIENTE");
    q.SQL.Add("   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO");
    q.SQL.Add("   AND R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO");
    q.SQL.Add("   AND P.SEQUENCIAL_ROMANEIO = :ROMANEIO");
    q.SQL.Add("   AND NVL(CP.CONSULTA_SIT_CLIENTE_SEFAZ, 1) = 1");
    // A list whose location is M takes only its orders marked L. Any other list, including one
    // with a null location (read as X), takes all its orders.
    q.SQL.Add("   AND ((NVL(R.LOCAL_EXPEDICAO, 'X') = 'M' AND P.LOCAL_EXPEDICAO = 'L') OR NVL(R.LOCAL_EXPEDICAO, 'X') <> 'M')");
    q.ParamByName("ROMANEIO").AsFloat(romaneioConsulta);
    q.Open();
    // Possible even after gerenciaConsultaClienteSefaz found a category to check, because its sum
    // does not apply the location filter above.
    if (q.Eof()) {
        escreve("NÃO EXISTEM PEDIDOS PARA CONSULTAR", kPreto);
        return;
    }
    barraProgressoConsulta->setMaximum(int(q.FieldByName("QTDE").AsFloat()));
    lblConsultandoRomaneio->setText(QString::fromStdString("Consultando o Romaneio... " +
                                                           romaneio::ListaChaves({romaneioConsulta})));
    escreve(kMoldura, kPreto);
    escreve(kTitulo, kPreto);
    escreve(kMoldura, kPreto);
    // The step to the next row sits in the loop header, so the continue statements below still
    // advance the query.
    for (; !q.Eof(); q.Next()) {
        barraProgressoConsulta->setValue(barraProgressoConsulta->value() + 1);
        const double pedido = q.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
        const double cliente = q.FieldByName("CODIGO_CLIENTE").AsFloat();
        const std::string prefixo =
            PrefixoLinha(q.FieldByName("NUMERO_PEDIDO").AsFloat(), cliente, q.FieldByName("NOME_FANTAZIA").AsString());
        const std::string codigo = romaneio::ListaChaves({cliente});
        db::Query h("Data_Base");
        h.SQL.Add("SELECT TIPO FROM MERIX_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = :C");
        // Newest entry first, with the id settling equal dates; only the first row is read, so the
        // client's latest state counts. No history reads as N, not blocked.
        h.SQL.Add(" ORDER BY DATA DESC, ID_HISTORICO_BLOQUEIO DESC");
        h.ParamByName("C").AsFloat(cliente);
        h.Open();
        const std::string tipo = h.Eof() ? "N" : h.Fields(0).AsString();
        auto marcaPedido = [&](const char* situacao) {
            db::Query u("Data_Base");
            u.SQL.Add("UPDATE MERIX_VEN.PEDIDO SET SITUACAO_SEFAZ_EXPEDICAO = :S WHERE SEQUENCIAL_PEDIDO = :P");
            u.ParamByName("S").AsString(situacao);
            u.ParamByName("P").AsFloat(pedido);
            u.ExecSQL();
        };
        // Blocks the whole list, not just the order, and adds the client's code to sMsg, separated
        // by carriage returns. Nothing removes duplicates: a client with two blocked orders
        // appears twice.
        auto bloqueia = [&] {
            bloqueado = true;
            sMsg += (sMsg.empty() ? "" : "\r") + codigo;
        };
        // A client already blocked locally is not queried at the registry, and the order's
        // SITUACAO_SEFAZ_EXPEDICAO keeps its value.
        if (tipo == "B") {
            escreve(prefixo + " NAO CONSULTADO  |     SIM    |", kVermelho);
            bloqueia();
            continue;
        }
        // Only clients of type J go to the registry; the others are marked H straight away.
        if (q.FieldByName("TIPO_PESSOA").AsString() != "J") {
            marcaPedido("H");
            escreve(prefixo + " HABILITADO      |     NÃO    |", kVerde);
            continue;
        }
        // Caught per order, so an exception ends this client's check and the loop goes on with the
        // next one.
        try {
            const std::string cnpj = q.FieldByName("CGC").AsString();
            const int r = SEFAZ->ConsultaCNPJ(q.FieldByName("CODIGO_EMPRESA").AsFloat(), cnpj, q.FieldByName("UF").AsString());
            std::string xml = SEFAZ->XMLCadastro.XML;
            std::string arquivo;
            // Turns a lone line feed into CR LF and leaves existing pairs alone: "a\nb" becomes
            // "a\r\nb", while "a\r\nb" stays as it is.
            for (char c : xml) {
                if (c == '\n' && (arquivo.empty() || arquivo.back() != '\r')) arquivo += '\r';
                arquivo += c;
            }
            // The registration number followed by day, month and year, so 5 March 2024 adds
            // 05032024. Without XML the name is empty as well.
            const std::string nome = xml.empty() ? std::string()
                                                  : cnpj + QDate::currentDate().toString("ddMMyyyy").toStdString() + ".xml";
            // Chooses only the text of the occurrence, which is recorded for every query, answered
            // or not. A new result code in the switch below must be added here too, or it is
            // logged as a connection problem.
            const bool respondeu = r == 0 || r == 1 || r == -1 || r == 2;
            pedido::InsereOcorrenciaCliente(cliente, "Z",
                                            respondeu ? "Consulta Automática Sefaz"
                                                      : "Não foi possível efetuar a consulta na Sefaz no momento da Expedição "
                                                        "por problemas com conexão na Internet.",
                                            nome, arquivo);
            // Only 1 blocks. Results 0, -1 and 2 all mark the order H and differ just in the text
            // shown.
            switch (r) {
                case 0:
                    marcaPedido("H");
                    escreve(prefixo + " HABILITADO      |     NÃO    |", kVerde);
                    break;
                case 1:
                    pedido::InsereBloqueioSefazCliente(cliente);
                    marcaPedido("B");
                    escreve(prefixo + " BLOQUEADO       |     SIM    |", kVermelho);
                    bloqueia();
                    break;
                case -1:
                    marcaPedido("H");
                    escreve(prefixo + " ISENTO          |     NÃO    |", kVerde);
                    break;
                case 2:
                    marcaPedido("H");
                    escreve(prefixo + "UF sem Webservice|     NÃO    |", kVerde);
                    break;
                // Not blocked, but marked N and counted, so the caller can tell an unanswered
                // order from an enabled one.
                default:
                    marcaPedido("N");
                    escreve(prefixo + " NAO CONSULTADO  |     NÃO    |", kPreto);
                    qtdeNaoConsultado += 1;
                    break;
            }
        } catch (...) {
            escreve("***ERRO NA CONSULTA A SEFAZ***", kVermelho);
        }
    }
    escreve(kMoldura, kPreto);
}

bool TF_ExpedicaoNovoConsultaClienteSefaz::validarPedidosSemConsulta() {
    db::Query q("Data_Base");
    q.SQL.Add(" SELECT f.libera_pedido_sem_sintegra, f.username ");
    // The first right checked is that of the database session's own user; the login form then
    // checks the person who types the password.
    q.SQL.Add("   FROM merix_rh.funcionario f WHERE f.username = trim(user)");
    q.Open();
    if (q.Eof() || q.Fields(0).AsFloat() != 1) {
        ui::Messages::MessageDlg("Usuário sem permissão para Liberar Romaneio", ui::MsgDlgType::mtWarning, ui::mbOK);
        ui::Abort();
    }
    fw::JanelaTemporaria<TF_ExpedicaoLogin> janela(F_ExpedicaoLogin, new TF_ExpedicaoLogin(this));
    try {
        F_ExpedicaoLogin->ShowModal();
    } catch (...) {
        ui::Abort();
    }
    // Read while janela is still in scope, since the return value is computed before locals are
    // destroyed. A cancelled or refused login gives false.
    return F_ExpedicaoLogin->Conectou;
}
