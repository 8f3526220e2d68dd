#include "framework/certificados/Certificado.h"

#include <QDate>

#include <optional>

#include <algorithm>
#include <vector>

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Query.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

namespace certificados {

namespace {

std::function<double()>& relogio() {
    static std::function<double()> r;
    return r;
}

std::string Apara(const std::string& s) { return Rotinas::TiraEspacos(s); }

}  // namespace

std::string Inicio(const std::string& s, int n) { return QString::fromStdString(s).left(std::max(n, 0)).toStdString(); }
std::string Resto(const std::string& s, int n) { return QString::fromStdString(s).mid(std::max(n, 0)).toStdString(); }
int Tamanho(const std::string& s) { return int(QString::fromStdString(s).size()); }


bool CalculoMetodoC() {
    db::Value calculo = U_MERIX::BuscaConfig("calculo_faturamento");
    return !calculo.isNull() && calculo.asString() == "METODO_C";
}

namespace {

// COMESTIVEL of the check's first row; no row: the refusal and a silent abort.
int Comestivel(db::Query& q) {
    q.Open();
    if (q.Eof()) {
        ui::Messages::MessageDlg("Não há produtos para imprimir!", ui::MsgDlgType::mtError, ui::mbOK);
        ui::Abort();
    }
    return static_cast<int>(q.FieldByName("COMESTIVEL").AsFloat());
}

}  // namespace

int VerificaComestivel(const std::string& ticket, long long pedido) {
    db::Query q("Data_Base");
    q.SQL.Add("SELECT /*PRG#" + ticket + "*/ DISTINCT NVL(PROD.COMESTIVEL, 0) COMESTIVEL ");
    q.SQL.Add("  FROM MERIX_MAT.NOTA_SAIDA         NOTA,");
    q.SQL.Add("       MERIX_VEN.ITEM_SAIDA_PRODUTO ITEM,");
    q.SQL.Add("       MERIX_VEN.PRODUTO            PROD");
    q.SQL.Add(" WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA");
    q.SQL.Add("   AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO");
    if (pedido >= 0) {
        q.SQL.Add("   AND NOTA.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
        q.ParamByName("SEQUENCIAL_PEDIDO").AsVariant(db::Value(pedido));
    } else {
        q.SQL.Add("   AND NOTA.SEQUENCIAL_PEDIDO in (SELECT NUMERO FROM MERIX.CLAUSULA_IN WHERE CHAVE=0)");
    }
    return Comestivel(q);
}

int VerificaComestivelPedido(long long pedido) {
    db::Query q("Data_Base");
    q.SQL.Add("SELECT DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ");
    q.SQL.Add("  FROM MERIX_MAT.NOTA_SAIDA NOTA ");
    q.SQL.Add("     , MERIX_VEN.ITEM_SAIDA_PRODUTO ITEM ");
    q.SQL.Add("     , MERIX_VEN.PRODUTO PROD");
    q.SQL.Add(" WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA");
    q.SQL.Add("   AND ITEM.SEQUENCIAL_PRODUTO    = PROD.SEQUENCIAL_PRODUTO ");
    q.SQL.Add("   AND NOTA.SEQUENCIAL_PEDIDO     = :SEQUENCIAL_PEDIDO");
    q.ParamByName("SEQUENCIAL_PEDIDO").AsInteger(pedido);
    return Comestivel(q);
}

char TipoDocumento(const TF_CertificadoInspecao& janela) {
    return janela.VuzuzeRadioGroup1->ItemIndex() == 0 ? 'G' : 'C';
}

namespace {

// The stamping block over the lots that `filtro` selects (its last line closes the FOR select).
void MarcaLotes(char tipo, int numero, const std::string& ticket, const std::string& ticketUpdate,
                const std::vector<std::string>& filtro, const std::function<void(db::Query&)>& liga) {
    db::Query q("Data_Base");
    q.SQL.Add("BEGIN");
    q.SQL.Add(ticket.empty() ? "FOR REG IN (SELECT LE.ID_LOTE_ENTRADA"
                             : "FOR REG IN (SELECT /*PRG# " + ticket + "*/ LE.ID_LOTE_ENTRADA");
    for (const char* l : {"              FROM MERIX_FIS.EMPRESA E,",
                          "                   MERIX_VEN.PEDIDO P,",
                          "                   MERIX_VEN.ITEM_PEDIDO IP,",
                          "                   MERIX_VEN.ITEM_PEDIDO_LOTE IPL,",
                          "                   MERIX_PCP.LOTE_ENTRADA LE",
                          "             WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
                          "               AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO",
                          "               AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO",
                          "               AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE",
                          "               AND TO_CHAR(E.SIF) = LE.CODIGO_SIF"})
        q.SQL.Add(l);
    for (const std::string& l : filtro) q.SQL.Add(l);
    q.SQL.Add(" LOOP");
    q.SQL.Add(ticketUpdate.empty() ? "   UPDATE MERIX_PCP.LOTE_ENTRADA"
                                   : "   UPDATE /*PRG# " + ticketUpdate + "*/ MERIX_PCP.LOTE_ENTRADA");
    for (const char* l : {"      SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO,",
                          "          NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO",
                          "    WHERE ID_LOTE_ENTRADA = REG.ID_LOTE_ENTRADA;",
                          " END LOOP;",
                          "END;"})
        q.SQL.Add(l);
    liga(q);
    q.ParamByName("TIPO_DOCUMENTO").AsString(std::string(1, tipo));
    q.ParamByName("NUMERO_DOCUMENTO").AsInteger(numero);
    q.ExecSQL();
}

}  // namespace

void MarcaLotesDocumento(char tipo, int numero, const std::string& ticket) {
    MarcaLotes(tipo, numero, ticket, std::string(),
               {"               AND IP.SEQUENCIAL_PEDIDO IN (select numero from merix.clausula_in where chave = 0))"},
               [](db::Query&) {});
}

void MarcaLotesDocumentoItem(char tipo, int numero, long long pedido, long long produto) {
    MarcaLotesPedidoProduto(tipo, numero, pedido, produto, std::string());
}

void MarcaLotesPedidoProduto(char tipo, int numero, long long pedido, long long produto, const std::string& ticket,
                             const std::string& ticketUpdate) {
    MarcaLotes(tipo, numero, ticket, ticketUpdate,
               {"               AND IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                "               AND IP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO)"},
               [&](db::Query& q) {
                   q.ParamByName("SEQUENCIAL_PEDIDO").AsInteger(pedido);
                   q.ParamByName("SEQUENCIAL_PRODUTO").AsInteger(produto);
               });
}

std::string Numero(double valor, const char* mascara, int largura) {
    return Rotinas::AlinhaDireita(db::formatFloat(mascara, valor), largura);
}

std::string SemQuebraLinha(const std::string& texto) {
    std::string r = texto;
    for (char& c : r)
        if (c == '\r' || c == '\n') c = ' ';
    return r;
}

double Hoje() {
    if (relogio()) return relogio()();
    return double(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
}

void DefineHoje(std::function<double()> r) { relogio() = std::move(r); }

std::string HoraLacre(const TF_CertificadoInspecao& janela) {
    const double t = janela.VuzuzeDateTimeEdit3->Time();
    if (t == 0) return std::string();
    return db::formatDateTime("hh:nn:ss", t);
}

namespace {

// One print of a layout: the routine's local state.
struct Impressao {
    const LayoutItens& layout;
    TF_CertificadoInspecao*& janela;
    int comestivel = 0;
    Geometria g{};
    int linha = 0;
    double quantidadePagina = 0;
    double pesoPagina = 0;
    std::string consignatario;
    std::string destino;
    std::string remetente;
    std::string embarcador;
    double data = 0;
    int ultimaLinha = 0;

    TF_CertificadoInspecao& w() { return *janela; }
    db::Query& itens() { return janela->Q_Relatorio; }

    static bool MetodoC() { return CalculoMetodoC(); }

    bool Vale(Condicao c) const {
        switch (c) {
        case Condicao::Sempre: return true;
        case Condicao::Comestivel: return comestivel == 1;
        case Condicao::NaoComestivel: return comestivel != 1;
        case Condicao::ViasPositivas: return janela->edVias->Value() > 0;
        case Condicao::Transferencia: return janela->CheckBox2->Checked();
        case Condicao::SemTransferencia: return !janela->CheckBox2->Checked();
        case Condicao::MetodoC: return MetodoC();
        case Condicao::NaoMetodoC: return !MetodoC();
        case Condicao::ViasPositivasMetodoC: return janela->edVias->Value() > 0 && MetodoC();
        case Condicao::ViasPositivasNaoMetodoC: return janela->edVias->Value() > 0 && !MetodoC();
        }
        return false;
    }

    // A consignee or destination: the edit's text when typed, "DIVERSOS" while the window decided
    // so (transit guides), else the layout's own.
    std::string DigitadoOuDiversos(const std::string& digitado, const std::string& senao) {
        if (!digitado.empty()) return digitado;
        if (layout.diversos && w().ImprimeDiversos) return "DIVERSOS";
        return senao;
    }

    // The n-th (0 or 1) piece of 82 characters of the current row's certificate observation.
    std::string ObservacaoCertificado(int n) {
        QString resto = QString::fromStdString(Campo("OBSERVACAO_CERTIFICADO"));
        for (int i = 0; i < n; ++i) {
            if (resto.trimmed().isEmpty()) return std::string();
            resto = resto.mid(82);
        }
        if (resto.trimmed().isEmpty()) return std::string();
        return SemQuebraLinha(Apara(resto.left(82).toStdString()));
    }

    std::string Campo(const char* nome) { return itens().FieldByName(nome).AsString(); }

    std::string Texto(const Celula& c) {
        TF_CertificadoInspecao& j = w();
        const bool transferencia = j.CheckBox2->Checked();
        auto sobrepoe = [](ui::TEdit* e, const std::string& senao) { return e->Text().empty() ? senao : e->Text(); };
        const Rotinas::TDataHoraDecomposta hoje = Rotinas::DecompoeDataHora(data);
        switch (c.fonteTexto) {
        case Fonte::Descricao: return Campo("DESCRICAO");
        case Fonte::Peso: return Numero(itens().FieldByName("PESO").AsFloat(), c.mascara, c.largura);
        case Fonte::Quantidade: return Numero(itens().FieldByName("QUANTIDADE").AsFloat(), c.mascara, c.largura);
        case Fonte::NaturezaVolume: return Campo("NATUREZA_VOLUME");
        case Fonte::Notas: return sobrepoe(j.edit_notas, Campo("NOTAS"));
        case Fonte::Serie: return j.edSerie->Text();
        case Fonte::PesoPagina: return Numero(pesoPagina, c.mascara, c.largura);
        case Fonte::QuantidadePagina: return Numero(quantidadePagina, c.mascara, c.largura);
        case Fonte::Graus: return j.edGrau1->Text() + " " + j.edGrau2->Text();
        case Fonte::PontoEmbarque: return transferencia ? j.edtPontoEmbarque->Text() : Campo("PONTO_EMBARQUE");
        case Fonte::Marca: return transferencia ? j.edtMarca->Text() : Campo("MARCA");
        case Fonte::Origem: {
            if (transferencia) return j.edtEstabelecimentoOrigem->Text();
            std::string origem = Campo("ESTABELECIMENTO_ORIGEM");
            return !origem.empty() ? origem : Campo("MARCA") + " - S.I.F " + Campo("SIF");
        }
        case Fonte::MeioTransporte: return "RODOVIARIO - " + Campo("PLACA_VEICULO");
        case Fonte::HoraLacre: return HoraLacre(j);
        case Fonte::NumeroLacre: return Campo("NUMERO_LACRE");
        case Fonte::Remetente: return transferencia ? j.edtRemetente->Text() : Campo("REMETENTE");
        case Fonte::Consignatario: {
            std::string typed = j.edit_consignatario->Text();
            const int corte = layout.corteConsignatario > 0 ? layout.corteConsignatario : layout.corteDigitado;
            if (corte > 0) typed = Inicio(typed, corte);
            return DigitadoOuDiversos(typed, consignatario);
        }
        case Fonte::OrigemSoMetodoC: {
            if (transferencia) return j.edtEstabelecimentoOrigem->Text();
            if (!MetodoC()) return std::string();
            std::string origem = Campo("ESTABELECIMENTO_ORIGEM");
            return !origem.empty() ? origem : Campo("MARCA") + " - S.I.F " + Campo("SIF");
        }
        case Fonte::CidadeItensVirgula: return Rotinas::AlinhaDireita(Campo("CIDADE") + ",", c.largura);
        case Fonte::EmbarcadorDigitado: return embarcador;
        case Fonte::Fixo: return c.texto ? c.texto : "";
        case Fonte::ListaSIF: return std::string();
        case Fonte::ObservacaoCertificado1: return ObservacaoCertificado(0);
        case Fonte::ObservacaoCertificado2: return ObservacaoCertificado(1);
        case Fonte::OrigemForaMetodoC: {
            if (transferencia) return j.edtEstabelecimentoOrigem->Text();
            if (CalculoMetodoC()) return std::string();
            std::string origem = Campo("ESTABELECIMENTO_ORIGEM");
            return !origem.empty() ? origem : Campo("MARCA") + " - S.I.F " + Campo("SIF");
        }
        case Fonte::MeioTransporteCampo: return Campo("MEIO_TRANSPORTE");
        case Fonte::CidadeItens: return Rotinas::AlinhaDireita(Campo("CIDADE"), c.largura);
        case Fonte::Ano4: return db::formatFloat("0000", hoje.Ano);
        case Fonte::RemetenteLido: return transferencia ? j.edtRemetente->Text() : remetente;
        case Fonte::EmbarcadorLido: return transferencia ? j.edtEmbarcador->Text() : embarcador;
        case Fonte::Embarcador: return transferencia ? j.edtEmbarcador->Text() : Campo("EMBARCADOR");
        case Fonte::Destino: return DigitadoOuDiversos(j.edit_destino->Text(), Campo("DESTINO"));
        case Fonte::Vias: return db::formatFloat("00", j.edVias->Value());
        case Fonte::CidadeEmpresa:
            return Rotinas::AlinhaDireita(j.Q_Empresa.FieldByName("CIDADE").AsString() + ",", c.largura);
        case Fonte::Dia: return db::formatFloat("00", hoje.Dia);
        case Fonte::NomeMes: return Rotinas::NomeMes(hoje.Mes);
        case Fonte::Ano2: return db::formatFloat("00", hoje.Ano % 100);
        }
        return std::string();
    }

    int Coluna(const Celula& c) const { return c.coluna + (c.delta ? g.delta : 0); }

    void ImprimeItem() {
        for (const Celula& c : layout.itens) w().RDprint1.ImpF(linha, Coluna(c), Texto(c), c.fonte, print::clNone);
    }

    // The data block of the page at the current row (the inedible block moves one row down first,
    // and the routine's row with it).
    void ImprimeDados() {
        if (layout.dados) {
            layout.dados(w());
            return;
        }
        if (layout.desceBlocoNaoComestivel && comestivel == 0) ++linha;
        linha += layout.desceAntes;
        const int L = layout.blocoAbsoluto ? 0 : linha;
        linha += layout.desceDepois;
        if (layout.totaisDaJanelaMetodoC && MetodoC()) {
            quantidadePagina = w().QuantidadeTotal;
            pesoPagina = w().PesoTotal;
        }
        for (const Celula& c : layout.bloco) {
            if (!Vale(c.condicao)) continue;
            if (c.fonteTexto == Fonte::ListaSIF) {
                ImprimeListaSIF(L + c.linha, Coluna(c), c.fonte);
                continue;
            }
            std::string texto = Texto(c);
            if ((c.fonteTexto == Fonte::HoraLacre || c.fonteTexto == Fonte::OrigemForaMetodoC ||
                 c.fonteTexto == Fonte::OrigemSoMetodoC || c.fonteTexto == Fonte::ObservacaoCertificado1 ||
                 c.fonteTexto == Fonte::ObservacaoCertificado2) &&
                texto.empty())
                continue;
            w().RDprint1.ImpF(L + c.linha, Coluna(c), texto, c.fonte, print::clNone);
        }
    }

    // The inspection numbers of the selected orders' lots, read again for every block.
    void ImprimeListaSIF(int linhaSIF, int coluna, print::TFonte fonte) {
        const std::string antes = MetodoC() ? "," : " ";
        db::Query& sif = w().Q_SIF;
        sif.Close();
        sif.Open();
        for (sif.First(); !sif.Eof(); sif.Next(), coluna += 5)
            w().RDprint1.ImpF(linhaSIF, coluna, antes + sif.FieldByName("SIF").AsString(), fonte, print::clNone);
    }

    bool Cheia(bool item) const {
        const int limite = item && layout.linhasItens > 0 ? layout.linhasItens : g.linhasPorPagina;
        return linha - g.primeiraLinha >= limite;
    }

    // A full page closes with its data block and "CONTINUA..." and the next form starts.
    void Continuacao(bool item = false) {
        if (!Cheia(item)) return;
        Quebra(item);
    }

    void Quebra(bool item) {
        ImprimeDados();
        const int onde = item && layout.continuaNaUltimaLinha ? ultimaLinha : linha;
        if (!layout.semContinua)
            w().RDprint1.ImpF(onde, layout.colunaContinua, "CONTINUA...", print::comp17, print::clNone);
        linha = g.primeiraLinha;
        w().RDprint1.Novapagina();
        quantidadePagina = 0;
        pesoPagina = 0;
    }

    // Memo1's lines under an "OBS : " label (on the memo's first line and atop every sheet), after
    // a separator unless the sheet starts with them; no fill lines; then the last data block.
    void ImprimeLinhasMemo1() {
        const std::vector<std::string> linhas = w().LinhasMemo1();
        if (!linhas.empty() || !Cheia(false)) {
            Continuacao();
            if (linha != g.primeiraLinha) {
                w().RDprint1.ImpF(linha, layout.colunaSeparador, Rotinas::RepeteCaracter("*", layout.larguraObservacao),
                                  print::normal, print::clNone);
                ++linha;
            }
        }
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            Continuacao();
            if (i == 0 || linha == g.primeiraLinha)
                w().RDprint1.ImpF(linha, layout.colunaObservacao, "OBS : ", print::normal, print::clNone);
            // The line comes after six blanks, which on paper leave the label's ink; the
            // printer component would blank the label, so the line starts after them.
            w().RDprint1.ImpF(linha, layout.colunaObservacao + 6, linhas[i], print::normal, print::clNone);
            ++linha;
        }
        ImprimeDados();
    }

    void Executa(void (*verifica)(TF_CertificadoInspecao&)) {
        std::optional<GuardaMemo1> memo;
        if (layout.memoComObservacao) {
            memo.emplace(janela);
            itens().First();
            const std::string observacao =
                itens().Eof() ? std::string() : Apara(Campo("OBSERVACAO_CERTIFICADO"));
            if (!observacao.empty()) w().Memo1->setText(Apara(Apara(memo->Texto()) + " " + observacao));
        }
        comestivel = layout.semVerificaComestivel ? 1 : VerificaComestivel(layout.ticket);
        g = comestivel == 1 ? layout.comestivel : layout.naoComestivel;
        linha = g.primeiraLinha;
        itens().First();
        TF_CertificadoInspecao& j0 = w();
        auto digitado = [](ui::TEdit* e, const std::string& senao) {
            return Apara(e->Text()).empty() ? senao : e->Text();
        };
        if (!itens().Eof()) {
            consignatario = Campo("CONSIGNATARIO");
            destino = Campo("DESTINO");
            remetente = Campo("REMETENTE");
            embarcador = Campo("EMBARCADOR");
        }
        if (layout.consignatarioDigitado) consignatario = digitado(j0.edit_consignatario, consignatario);
        if (layout.corteConsignatario > 0) consignatario = Inicio(consignatario, layout.corteConsignatario);
        remetente = digitado(j0.edit_remetente, remetente);
        embarcador = digitado(j0.edit_embarcador, embarcador);
        data = layout.dataEmissao && j0.edit_data_emissao->Date() > 0 ? j0.edit_data_emissao->Date() : Hoje();
        if (!itens().IsEmpty()) MarcaLotesDocumento(TipoDocumento(w()), w().NumeroDocumento, layout.ticketLotes);
        while (!itens().Eof()) {
            Continuacao(true);
            ImprimeItem();
            if (layout.colunaValidade > 0 && w().CheckBox1->Checked()) {
                const std::string validade = Apara(Campo("PRODUCAO_VALIDADE_PRODUTO"));
                if (!validade.empty()) {
                    ++linha;
                    const int falta = layout.larguraValidade - int(QString::fromStdString(validade).size());
                    w().RDprint1.ImpF(linha, layout.colunaValidade, validade + Rotinas::RepeteCaracter("*", falta),
                                      print::comp17, print::clNone);
                }
            }
            quantidadePagina += itens().FieldByName("QUANTIDADE").AsFloat();
            pesoPagina += itens().FieldByName("PESO").AsFloat();
            itens().Next();
            ultimaLinha = linha;
            ++linha;
            TF_CertificadoInspecao& j = w();
            j.UltimoConsignatario = consignatario;
            j.UltimoDestino = destino;
            j.QuantidadeTotal = quantidadePagina;
            j.PesoTotal = pesoPagina;
            verifica(j);
        }
        if (layout.observacaoLinhasMemo1) {
            ImprimeLinhasMemo1();
            return;
        }
        const std::string sep = layout.separadorObservacao;
        std::string obs = Rotinas::TiraEspacos(w().edObsGeral->Text()) + sep + Rotinas::TiraEspacos(w().Memo1->Text()) +
                          sep + Rotinas::TiraEspacos(w().DBMemo1->Text());
        if (layout.observacaoSoMemo1) obs = Rotinas::TiraEspacos(w().Memo1->Text());
        obs = U_MERIX::JuntaLinhas(obs);
        if (!Apara(obs).empty()) obs = "OBS: " + obs;
        else obs.clear();
        const int largura = layout.larguraObservacao;
        const std::string asteriscos = Rotinas::RepeteCaracter("*", largura);
        // Characters, not bytes: the observation is UTF-8.
        QString resto = QString::fromStdString(obs);
        while (!resto.isEmpty()) {
            Continuacao();
            QString parte = resto.left(largura);
            resto = resto.mid(parte.size());
            std::string linhaObs = parte.toStdString() + Rotinas::RepeteCaracter("*", largura - int(parte.size()));
            w().RDprint1.ImpF(linha, layout.colunaObservacao, linhaObs, print::comp17, print::clNone);
            ++linha;
        }
        while (linha - g.primeiraLinha < g.linhasPorPagina) {
            w().RDprint1.ImpF(linha, layout.colunaObservacao, asteriscos, print::comp17, print::clNone);
            ++linha;
        }
        ImprimeDados();
    }
};

}  // namespace

std::vector<CampoBloco> CamposDoPedido() {
    using namespace formas;
    using print::comp17;
    return {
        {kNotas, comp17, Fonte::Notas},
        {kSerie, comp17, Fonte::Serie},
        {kPeso, comp17, Fonte::PesoPagina, Condicao::Sempre, ",0.000", 15},
        {kQuantidade, comp17, Fonte::QuantidadePagina, Condicao::Sempre, ",0.000", 9},
        {kTemperatura, comp17, Fonte::Graus},
        {kPontoEmbarque, comp17, Fonte::PontoEmbarque},
        {kRemetente, comp17, Fonte::Remetente},
        {kFirma, comp17, Fonte::Marca},
        {kConsignatario, comp17, Fonte::Consignatario},
        {kOrigem, comp17, Fonte::Origem},
        {kEmbarcador, comp17, Fonte::Embarcador},
        {kTransporte, comp17, Fonte::MeioTransporte},
        {kDestino, comp17, Fonte::Destino},
        {kHoraLacre, comp17, Fonte::HoraLacre},
        {kNumeroLacre, comp17, Fonte::NumeroLacre},
        {kVias, comp17, Fonte::Vias},
        {kLugar, comp17, Fonte::CidadeEmpresa, Condicao::Sempre, nullptr, 30},
        {kDia, print::normal, Fonte::Dia},
        {kMes, print::normal, Fonte::NomeMes},
        {kAno, print::normal, Fonte::Ano2},
    };
}

void DaForma(LayoutItens& l, const formas::Forma& c, const formas::Forma& n, const std::vector<CampoBloco>& campos) {
    const int delta = c.peso - n.peso;
    l.comestivel = {c.primeira, c.linhas, delta};
    l.naoComestivel = {n.primeira, n.linhas, 0};
    const bool move = delta != 0;
    l.itens = {
        {0, n.descricao, false, print::comp17, Fonte::Descricao},
        {0, n.peso, move, print::comp17, Fonte::Peso, Condicao::Sempre, ",0.000", 15},
        {0, n.quantidade, move, print::comp17, Fonte::Quantidade, Condicao::Sempre, ",0.00", 9},
        {0, n.volume, move, print::comp17, Fonte::NaturezaVolume},
    };
    l.larguraObservacao = n.largura;
    l.colunaObservacao = n.descricao;
    l.colunaContinua = n.continua;
    const int baseC = c.bloco[formas::kNotas].linha, baseN = n.bloco[formas::kNotas].linha;
    l.desceAntes = baseC - (c.primeira + c.linhas);
    l.desceBlocoNaoComestivel = baseN - (n.primeira + n.linhas) > l.desceAntes;
    l.bloco.clear();
    auto celula = [&l](const CampoBloco& k, formas::Posicao p, int base, bool moveDelta, Condicao quando) {
        l.bloco.push_back({p.linha - base, p.coluna, moveDelta, k.fonte, k.fonteTexto, quando, k.mascara, k.largura});
    };
    for (const CampoBloco& k : campos) {
        const formas::Posicao pc = c.bloco[k.campo], pn = n.bloco[k.campo];
        const bool emC = c.Tem(k.campo), emN = n.Tem(k.campo);
        if (emC && emN && pc.linha - baseC == pn.linha - baseN &&
            (pc.coluna == pn.coluna || (move && pc.coluna - pn.coluna == delta))) {
            celula(k, pn, baseN, pc.coluna != pn.coluna, k.condicao);
            continue;
        }
        if (emC) celula(k, pc, baseC, false, Condicao::Comestivel);
        if (emN) celula(k, pn, baseN, false, Condicao::NaoComestivel);
    }
}

LayoutItens LayoutBlocoDaJanela(int primeira, int linhas, int colunaDescricao, int colunaPeso, int colunaQuantidade,
                                int colunaNatureza, int colunaSeparador, void (*dados)(TF_CertificadoInspecao&)) {
    LayoutItens l{
        "",
        {primeira, linhas, 0},
        {primeira, linhas, 0},
        0,
        false,
        {
            {0, colunaDescricao, false, print::comp17, Fonte::Descricao},
            {0, colunaPeso, false, print::comp17, Fonte::Peso, Condicao::Sempre, ",0.000", 15},
            {0, colunaQuantidade, false, print::comp17, Fonte::Quantidade, Condicao::Sempre, ",0.00", 9},
            {0, colunaNatureza, false, print::comp17, Fonte::NaturezaVolume},
        },
        73,
        6,
        0,
        {},
    };
    l.semVerificaComestivel = true;
    l.semContinua = true;
    l.observacaoLinhasMemo1 = true;
    l.colunaSeparador = colunaSeparador;
    l.dados = dados;
    return l;
}

void ImprimeItensComBloco(const LayoutItens& layout, TF_CertificadoInspecao*& janela,
                          void (*verifica)(TF_CertificadoInspecao&)) {
    Impressao impressao{layout, janela};
    impressao.Executa(verifica);
}

}  // namespace certificados
