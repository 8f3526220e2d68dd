#include "ledgerpatch/printing/outgoing/U_Impressao_Nota_Saida_Murlane.h"

#include <string>
#include <string_view>

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Comum.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Comum.h"
#include "platform/db/DisplayFormat.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dispatch.h"

using namespace impressao;
using print::clNone;

namespace {

constexpr const char* kValor = "###,###,##0.00";

bool CobrancaCarteira(const db::Field& sequencialPedido) {
    db::Query q("Data_Base");
    q.SQL.Add("Select 1 ");
    q.SQL.Add("  from merix_ven.pedido p,");
    q.SQL.Add("       merix_fin.especie_cobranca e");
    q.SQL.Add(" where p.sequencial_pedido = :sequencial_pedido ");
    q.SQL.Add("   and p.id_especie_cobranca = e.id_especie_cobranca");
    q.SQL.Add("   and e.tipo = 'CO' ");
    q.ParamByName("sequencial_pedido").AsVariant(sequencialPedido.AsVariant());
    q.Open();
    return !q.Eof();
}

}  // namespace

void ImprimeNotaSaidaMurlane(TF_Nota_Faturada*& Janela) { murlane::ImprimeNotas(Janela, {}); }

namespace murlane {

void ImprimeNotas(TF_Nota_Faturada*& Janela, const Formulario& f) {
    auto W = [&]() -> TF_Nota_Faturada& { return *Janela; };
    auto RD = [&]() -> print::TRDprint& { return f.norte ? W().RDprint : W().RDprint4; };
    // Murlane prints in the normal font set; the northern form in the page's default font.
    auto Texto = [&](int l, int c, std::string_view t) {
        if (f.norte) RD().Imp(l, c, t, clNone);
        else RD().ImpF(l, c, t, print::normal, clNone);
    };
    const int d = f.norte ? 1 : 0;  // the northern form's header and footer sit one row higher

    if (!f.norte && !W().PrintDialog1.Execute()) return;
    const std::string calculo = U_MERIX::BuscaConfig("calculo_faturamento").asString();

    RD().TamanhoQteLinhas = 66;
    RD().TamanhoQteColunas = f.norte ? 166 : 96;
    RD().FonteTamanhoPadrao = print::S12cpp;
    TrabalhoNotas trabalho(RD());
    RD().Abrir();
    if (f.norte && !RD().Setup()) {
        RD().Abandona();
        ui::Abort();
    }
    ReabreImpressaoPorChaves(W());
    CamposPorNome Campo(W().Q_Imprime_Nota);
    // A field's text straight from its record, for a write that takes it at once (one at a time:
    // a value that is not a text is written into this same scratch).
    std::string rascunho;
    auto Valor = [&](const char* nome) { return Campo(nome).AsStringView(rascunho); };
    RegistrosInscricao inscricaoCliente;
    U_MERIX::RelogioServidor relogio;
    // The plants' numbers are settings, read once for the batch.
    const std::string cnpjCorvela = settings::value("notas/cnpj_planta_corvela");
    const std::string cnpjPimbauro = settings::value("notas/cnpj_planta_pimbauro");
    // The columns' masks, parsed once for the batch.
    const db::NumberMask mValor(kValor), mCodigo(f.norte ? "#####" : "####"), mQuantidade("00#.###"),
        mPesoItem("#####.00"), mUnitario("###,##0.00"), mAliquota("#0"), mPeso("###.000");

    {
        while (!W().Q_Imprime_Nota.Eof()) {
            print::TRDprint& rd = RD();
            if (W().NotaInicial == 0)
                W().ProximaNota = trabalho.Sorteia(Campo("Codigo_Empresa").AsFloat(), !f.norte);
            const std::string numero =
                f.norte ? NumeroFormulario(W().ProximaNota) : NumeroSeisDigitos(W().ProximaNota, true);

            // Header.
            Texto(3 - d, 60, "XX");
            Texto(3 - d, 86, numero);
            const std::string cfop = Campo("CODIGO_NATUREZA_OPERACAO").AsString();
            const std::string natureza = Campo("DESCRICAO_NATUREZA_OPERACAO").AsString();
            if (f.norte) Texto(7, 2, Copia(natureza, 1, 28));
            else Texto(8, 2, cfop + "-" + Copia(natureza, 1, 25));
            Texto(8 - d, 30, cfop);
            Texto(11 - d, 2, Valor("NOME_ENTIDADE_CLIENTE"));
            const std::string documento = Campo("CGC_CLIENTE").AsString();
            Texto(11 - d, 62, Campo("tipo_pessoa").AsString() == "J" ? FormataCNPJ(documento) : FormataCPF(documento));
            Texto(11 - d, f.norte ? 86 : 85, Valor("DATA_EMISSAO"));
            Texto(13 - d, 2, Valor("ENDERECO_CLIENTE"));
            Texto(13 - d, f.norte ? 52 : 53, Valor("BAIRRO_CLIENTE"));
            Texto(13 - d, 73, Valor("CEP_CLIENTE"));
            Texto(13 - d, f.norte ? 86 : 85, Valor("DATA_SAIDA"));
            Texto(15 - d, 2, Valor("CIDADE_CLIENTE"));
            Texto(15 - d, f.norte ? 37 : 38, Valor("FONE_CLIENTE"));
            Texto(15 - d, f.norte ? 56 : 57, Valor("UF_CLIENTE"));
            Texto(15 - d, 62,
                  inscricaoCliente(Campo("INSCRICAO_ESTADUAL_CLIENTE").AsVariant(), Campo("TIPO_PESSOA").AsVariant(),
                                    Campo("UF_CLIENTE").AsVariant()));
            rd.Imp(14, 86, Copia(db::formatDateTime("hh:nn", relogio.Agora()), 1, 5), clNone);
            // The seal setting is the company row the parameters query holds now (the previous
            // invoice's, or what the window left there for the first).
            db::Query& parametros = W().Q_Parametros;
            if (parametros.Active() && !parametros.Eof() &&
                parametros.FieldByName("utiliza_selo_fiscal").AsFloat() == 1)
                rd.Imp(16 - d, 10, "ESTA NF ACOMPANHA SELO FISCAL N. " + Campo("SELO_FISCAL").AsString(), clNone);

            // Items, without a limit.
            db::Query& item = W().Q_Item_Nota;
            item.Close();
            if (calculo == "METODO_E") {
                item.SQL.Clear();
                item.SQL.setText(W().Q_Item_Nota_MetodoC.SQL.Text());
            }
            item.ParamByName("sequencial_nota_saida").AsVariant(Campo("sequencial_nota_saida").AsVariant());
            item.Open();
            int linha = f.norte ? 23 : 19;
            int contagem = 0;
            db::Value tipoFrete;
            double quantidadeUltimo = 0;
            auto Item = [&](int c, std::string_view t) {
                if (f.norte) rd.Imp(linha, c, t, clNone);
                else rd.ImpF(linha, c, t, print::comp12, clNone);
            };
            // The item fields, found once for the invoice's items rather than at every row: nothing
            // reopens the items while they are printed.
            db::Field *codigo = nullptr, *descricao = nullptr, *situacao = nullptr, *unidade = nullptr,
                      *quantidade = nullptr, *pesoLiquido = nullptr, *unitario = nullptr, *totalItem = nullptr,
                      *aliquota = nullptr, *freteItem = nullptr;
            if (!item.Eof()) {
                codigo = &item.FieldByName("CODIGO_PRODUTO");
                descricao = &item.FieldByName("DESCRICAO");
                situacao = &item.FieldByName("CODIGO_SITUACAO_TRIBUTARIA");
                unidade = &item.FieldByName("CODIGO_UNIDADE_MEDIDA");
                quantidade = &item.FieldByName("QUANTIDADE");
                pesoLiquido = &item.FieldByName("PESO_LIQUIDO");
                unitario = &item.FieldByName("VALOR_UNITARIO");
                totalItem = &item.FieldByName("TOTAL_ITEM");
                aliquota = &item.FieldByName("ALIQUOTA_ICMS");
                freteItem = &item.FieldByName("tipo_frete");
            }
            while (!item.Eof()) {
                Item(1, Rotinas::PreencheEsquerda(Formata(mCodigo, *codigo), 5));
                Item(7, Copia(descricao->AsStringView(rascunho), 1, 40));
                Item(f.norte ? 50 : 51, situacao->AsStringView(rascunho));
                Item(f.norte ? 54 : 55, Copia(unidade->AsStringView(rascunho), 1, f.norte ? 3 : 2));
                Item(f.norte ? 56 : 57, Rotinas::PreencheEsquerda(Formata(mQuantidade, *quantidade), 7));
                Item(f.norte ? 64 : 65, Rotinas::PreencheEsquerda(Formata(mPesoItem, *pesoLiquido), 6));
                Item(72, Rotinas::PreencheEsquerda(Formata(mUnitario, *unitario), 8));
                Item(83, Rotinas::PreencheEsquerda(Formata(mValor, *totalItem), 10));
                Item(94, Formata(mAliquota, *aliquota));
                tipoFrete = freteItem->AsVariant();
                quantidadeUltimo = quantidade->AsFloat();
                ++linha;
                ++contagem;
                item.Next();
            }
            // Ten rows take the same place as nine: the body observation keeps to its area.
            if (contagem <= 10) linha = 35 - d;
            else if (contagem <= 12) linha = 36 - d;
            else linha = 37 - d;

            AbreObservacao(W(), Campo("sequencial_nota_saida").AsVariant());
            if (!Campo("OBSERVACOES_CORPO").IsNull()) {
                for (const std::string& l : QuebraTexto(U_MERIX::JuntaLinhas(Campo("OBSERVACOES_CORPO").AsString()), 61)) {
                    rd.Imp(linha, 11, l, clNone);
                    ++linha;
                }
            }

            AbreParametrosEFrete(W(), tipoFrete);
            db::Query& peso = W().Q_PesoNota;
            peso.Close();
            peso.ParamByName("sequencial_nota_saida").AsVariant(Campo("sequencial_nota_saida").AsVariant());
            peso.Open();

            if (!Campo("observacoes").IsNull()) rd.Imp(39 - d, 40, Valor("observacoes"), clNone);

            // Totals.
            Texto(41 - d, 8, Formata(mValor, Campo("BASE_ICMS")));
            Texto(41 - d, 24, Formata(mValor, Campo("IMPOSTO_ICMS")));
            Texto(41 - d, 50, "0,00");
            Texto(41 - d, 70, "0,00");
            Texto(41 - d, 82, Formata(mValor, Campo("total_produtos")));
            Texto(43 - d, 8, FreteNosTotais(W()));
            Texto(43 - d, 24, "0,00");
            Texto(43 - d, 50, Formata(mValor, Campo("despesas_acessorias")));
            Texto(43 - d, 70, Formata(mValor, Campo("VALOR_TOTAL_IPI")));
            Texto(43 - d, 82, Formata(mValor, Campo("valor_total")));

            // Carrier and volumes.
            Texto(46 - d, 2, Valor("razao_social_transportadora"));
            Texto(46 - d, f.norte ? 55 : 56, Valor("tipo_frete"));
            Texto(46 - d, 59, Valor("PLACA_VEICULO"));
            const std::string cgcTransp = Campo("cgc_transportadora").AsString();
            Texto(46 - d, 75, !f.norte && Rotinas::Comprimento(cgcTransp) == 14 ? FormataCNPJ(cgcTransp) : cgcTransp);
            Texto(48 - d, 2, Valor("endereco_transportadora"));
            const std::string cidadeTransp = Campo("cidade_transportadora").AsString();
            Texto(48 - d, 48, f.norte ? cidadeTransp : Copia(cidadeTransp, 1, 18));
            Texto(48 - d, f.norte ? 70 : 71, Valor("uf_transportadora"));
            Texto(48 - d, 75, Valor("inscricao_estadual_transp"));
            Texto(50 - d, 10, Valor("quantidade_volumes"));
            Texto(50 - d, 20, quantidadeUltimo <= 1 ? Campo("especie_volumes").AsString() : std::string("DIVERSOS"));
            Texto(50 - d, 67, Formata(mPeso, Campo("peso_bruto")));
            Texto(50 - d, 84, Formata(mPeso, peso.FieldByName("peso_liquido")));

            // Observation rows, as many as the area holds.
            linha = 53 - d;
            for (db::Query& obs = W().Q_Observacao; !obs.Eof(); obs.Next()) {
                for (const std::string& l : QuebraTexto(U_MERIX::JuntaLinhas(obs.FieldByName("observacao").AsString()), 61)) {
                    if (linha > 56 - d) break;
                    rd.ImpF(linha, 2, l, print::comp17, clNone);
                    ++linha;
                }
            }

            // Plant lines.
            const double empresa = Campo("Codigo_Empresa").AsFloat();
            bool planta = false;
            auto Planta = [&](int l, std::string_view t) {
                if (f.norte) rd.Imp(l, 1, t, clNone);
                else rd.ImpF(l, 1, t, print::comp12, clNone);
            };
            if (empresa == 1 && Campo("Categoria_pedido_nota").AsFloat() < 210) {
                planta = true;
                Planta(57 - d, f.norte ? "GADO ABATIDO NO FRIGORIFICO MURLANE LTDA " : "GADO ABATIDO NO FRIGOIFICO MURLANE LTDA ");
                Planta(58 - d, "CORVELA/SP - CNPJ " + cnpjCorvela);
            } else if (empresa == 2) {
                planta = true;
                Planta(57 - d, "GADO ABATIDO NO FRIGORIFICO CROVANE LTDA ");
                Planta(58 - d, "PIMBAURO/SP - CNPJ " + cnpjPimbauro);
            }

            if (f.norte && CobrancaCarteira(Campo("sequencial_pedido"))) {
                db::Query& fatura = W().Q_Fatura;
                fatura.Close();
                fatura.ParamByName("Sequencial_Nota_Saida").AsVariant(Campo("sequencial_nota_saida").AsVariant());
                fatura.Open();
                std::string venc = "Venc. ";
                for (; !fatura.Eof(); fatura.Next()) venc += fatura.FieldByName("data_vencimento").AsString() + "  ";
                rd.ImpF(planta ? 55 : 57, 1, venc, print::comp17, clNone);
            }

            // Receipt stub.
            auto Canhoto = [&](int l, int c, std::string_view t) {
                if (f.norte) rd.Imp(l, c, t, clNone);
                else rd.ImpF(l, c, t, print::comp12, clNone);
            };
            Canhoto(62 - d, 54, "RG:");
            Canhoto(62 - d, 86, numero);
            Canhoto(64 - d, 20, Valor("NOME_CLIENTE"));
            Canhoto(64 - d, 75, "R$ " + Formata(mValor, Campo("valor_total")));

            trabalho.NotaConcluida(GravacaoNota(W(), W().ProximaNota));
            if (W().NotaInicial > 0) W().ProximaNota = W().ProximaNota + 1;

            W().Q_Imprime_Nota.Next();
            if (W().Q_Imprime_Nota.Eof() || !ContinuaLote(W())) break;
            rd.Novapagina();
        }
    }
    W().Q_Imprime_Nota.Close();
    trabalho.Fecha();
}

}  // namespace murlane
