/*
 * Builds five in-memory lists that tie a key to a data set column, a service field name and a JSON
 * type. Inicializa fills them in a fixed order through three small helpers, one for each kind of
 * entry, and Finaliza frees them. The list pointers are null before the first and after the
 * second, and pointers obtained from Find die with their list.
 */
#include "framework/UDeDadosParaJSON.h"

#include <strings.h>

namespace UDeDadosParaJSON {

// These pointers own their lists; Inicializa and Finaliza are where they change.
TMapa* MapaTitulo = nullptr;
TMapa* MapaImpressao = nullptr;
TMapa* MapaCedente = nullptr;
TMapa* MapaConta = nullptr;
TMapa* MapaConvenio = nullptr;

// Walks the list from the start, so with repeated keys the first entry wins. An empty key matches
// the entries without a column: in MapaTitulo it gives 25, the position of "TituloCodDesconto".
int TMapa::IndexOf(const std::string& key) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (strcasecmp(items_[i].first.c_str(), key.c_str()) == 0) return int(i);
    return -1;
}

// The result still belongs to the list, so the caller must not delete it. An unknown key gives
// null.
const TDeDadosParaJSON* TMapa::Find(const std::string& key) const {
    int i = IndexOf(key);
    return i < 0 ? nullptr : items_[size_t(i)].second.get();
}

namespace {
using T = TJSONTipoCampo;

// The column name serves as key and is also stored in the entry.
void coluna(TMapa& m, const char* col, const char* api, T t = T::tpString) {
    m.Add(col, std::make_unique<TDeDadosParaJSON>(col, api, t));
}
// A service field with no column behind it. Its key is empty, so looking up the service name does
// not find it; such entries are reached by walking the list with Count and Item.
void semColuna(TMapa& m, const char* api) { m.Add("", std::make_unique<TDeDadosParaJSON>("", api, T::tpString)); }
// Here the key is the only name: both column names inside the entry stay empty, and what the entry
// adds is the type.
void porChave(TMapa& m, const char* key, T t = T::tpString) { m.Add(key, std::make_unique<TDeDadosParaJSON>("", "", t)); }
}  // namespace

void Inicializa() {
    // Frees the lists of an earlier call, so calling this twice does not leak; references taken
    // from the old lists become invalid.
    Finaliza();
    MapaTitulo = new TMapa;
    MapaImpressao = new TMapa;
    MapaCedente = new TMapa;
    MapaConta = new TMapa;
    MapaConvenio = new TMapa;

    // Insertion order is the order Item(i) gives back, which is why entries with and without a
    // column are interleaved below instead of grouped.
    TMapa& t = *MapaTitulo;
    coluna(t, "LOCAL_PAGAMENTO", "TituloLocalPagamento");
    coluna(t, "CONTA_CORRENTE_DEFAULT", "CedenteContaNumero");
    coluna(t, "DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV");
    coluna(t, "ID_ESPECIE_COBRANCA", "CedenteConvenioNumero");
    coluna(t, "CODIGO_BANCO", "CedenteContaCodigoBanco");
    coluna(t, "CNPJ_CLIENTE", "SacadoCPFCNPJ");
    coluna(t, "EMAIL_FINANCEIRO", "SacadoEmail");
    coluna(t, "ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero");
    coluna(t, "BAIRRO", "SacadoEnderecoBairro");
    coluna(t, "CEP", "SacadoEnderecoCep");
    coluna(t, "CIDADE", "SacadoEnderecoCidade");
    coluna(t, "COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento");
    coluna(t, "ENDERECO", "SacadoEnderecoLogradouro");
    // Some keys simply repeat the service's name; a lookup finds them under that name.
    coluna(t, "SacadoEnderecoPais", "SacadoEnderecoPais");
    coluna(t, "UF", "SacadoEnderecoUf");
    coluna(t, "NOME_CLIENTE", "SacadoNome");
    coluna(t, "SacadoTelefone", "SacadoTelefone");
    coluna(t, "SacadoCelular", "SacadoCelular");
    coluna(t, "DATA_EMISSAO", "TituloDataEmissao");
    coluna(t, "DATA_VENCIMENTO", "TituloDataVencimento");
    coluna(t, "NUMERO_TITULO_BANCO", "TituloNossoNumero");
    coluna(t, "NUMERO_TITULO", "TituloNumeroDocumento");
    // The one entry of this list that is not a string; the dates, the discount and the fine are
    // registered as text.
    coluna(t, "VALOR", "TituloValor", T::tpMoney);
    coluna(t, "ACEITE_COBRANCA", "TituloAceite");
    coluna(t, "TituloDocEspecie", "TituloDocEspecie");
    semColuna(t, "TituloCodDesconto");
    coluna(t, "DATA_DESCONTO", "TituloDataDesconto");
    coluna(t, "DESCONTO", "TituloValorDescontoTaxa");
    for (const char* api : {"TituloCodDesconto2", "TituloDataDesconto2", "TituloValorDescontoTaxa2",
                            "TituloCodigoJuros", "TituloDataJuros", "TituloValorJuros"})
        semColuna(t, api);
    coluna(t, "TituloCodigoMulta", "TituloCodigoMulta");
    coluna(t, "TituloDataMulta", "TituloDataMulta");
    coluna(t, "MULTA", "TituloValorMultaTaxa");
    coluna(t, "TituloCodProtesto", "TituloCodProtesto");
    coluna(t, "DIAS_PROTESTO", "TituloPrazoProtesto");
    for (const char* api :
         {"TituloCodBaixaDevolucao", "TituloPrazoBaixa", "TituloSacadorAvalista", "TituloSacadorAvalistaEndereco",
          "TituloSacadorAvalistaCidade", "TituloSacadorAvalistaCEP", "TituloSacadorAvalistaUF",
          "TituloInscricaoSacadorAvalista", "TituloEmissaoBoleto", "TituloCategoria", "TituloPostagemBoleto",
          "TituloCodEmissaoBloqueto", "TituloOutrosAcrescimos", "TituloInformacoesAdicionais", "TituloInstrucoes",
          "TituloParcela", "TituloVariacaoCarteira", "TituloCodigoReferencia", "TituloTipoCobranca"})
        semColuna(t, api);

    coluna(*MapaImpressao, "TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", T::tpInteger);

    for (const char* k : {"CedenteRazaoSocial", "CedenteNomeFantasia", "CedenteCPFCNPJ", "CedenteEnderecoLogradouro",
                          "CedenteEnderecoNumero", "CedenteEnderecoComplemento", "CedenteEnderecoBairro",
                          "CedenteEnderecoCEP", "CedenteEnderecoCidadeIBGE", "CedenteTelefone", "CedenteEmail"})
        porChave(*MapaCedente, k);

    for (const char* k : {"ContaCodigoBanco", "ContaAgencia", "ContaAgenciaDV", "ContaNumero", "ContaNumeroDV",
                          "ContaTipo", "ContaCodigoBeneficiario", "ContaCodigoEmpresa"})
        porChave(*MapaConta, k);
    // Added outside the loop because the loop gives its keys the default string type.
    porChave(*MapaConta, "ContaValidacaoAtiva", T::tpBoolean);
    porChave(*MapaConta, "ContaImpressaoAtualizada", T::tpBoolean);

    // The keys are split into runs wherever the type changes, which keeps the list in one fixed
    // order.
    TMapa& c = *MapaConvenio;
    for (const char* k : {"ConvenioNumero", "ConvenioDescricao", "ConvenioCarteira", "ConvenioEspecie", "ConvenioPadraoCNAB"})
        porChave(c, k);
    porChave(c, "ConvenioReiniciarDiariamente", T::tpBoolean);
    porChave(c, "ConvenioNumeroRemessa");
    porChave(c, "ConvenioUtilizaVan", T::tpBoolean);
    porChave(c, "Conta", T::tpInteger);
    porChave(c, "ConvenioDensidaDeRemessa", T::tpInteger);
    for (const char* k : {"ConvenioApiId", "ConvenioApiKey", "ConvenioApiSecret", "ConvenioEstacao"}) porChave(c, k);
    porChave(c, "ConvenioNossoNumeroBanco", T::tpBoolean);
}

void Finaliza() {
    // Goes through the addresses of the globals so that each can be set to null after its delete.
    // Deleting a null pointer does nothing, so this may run before Inicializa or twice in a row.
    for (TMapa** m : {&MapaTitulo, &MapaImpressao, &MapaCedente, &MapaConta, &MapaConvenio}) {
        delete *m;
        *m = nullptr;
    }
}

}  // namespace UDeDadosParaJSON
