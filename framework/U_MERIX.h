#pragma once
// Small database and window helpers every window and print routine calls. Each database helper
// runs its own query on "Data_Base" and keeps no state between calls.
#include <concepts>
#include <memory>
#include <string>

#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/Value.h"

class QImage;
class QWidget;
class QGroupBox;

namespace U_MERIX {

// Company, user and clock.
std::string NomeEmpresa(double codigoEmpresa);
std::unique_ptr<QImage> LogotipoEmpresa();  // none on any failure
std::string UsuarioAtual();
int EmpresaAtual();
std::string RamoAtividadeEmpresa(double codigoEmpresa);
double DataHoraServidor();
// The server's clock (SYSDATE through the session) read again and again by one routine: its
// query is made once and only reopened at each reading, where DataHoraServidor makes a new one.
class RelogioServidor {
public:
    RelogioServidor();
    double Agora();

private:
    db::Query q_{"Data_Base"};
};
bool UsuarioPossuiRole(const std::string& role);

// Lookups, configuration and sequences. Table and key names come from the code; they are checked
// as SQL names (an invalid one raises). The columns of a lookup are column expressions in the
// checked expression language (framework/ExpressaoSQL.h: "NVL(RAZAO_SOCIAL, 'x') NOME"); what it
// refuses raises std::invalid_argument. Every value is bound.
db::Value BuscaCampo(const std::string& tabela, const std::string& campo, const std::string& campoChave,
                     const std::string& condicao, const db::Value& valorChave);
std::unique_ptr<db::ParamList> BuscaCampos(const std::string& tabela, const std::string& campos,
                                           const std::string& campoChave, const std::string& condicao,
                                           const db::Value& valorChave);
db::Value BuscaConfig(const std::string& coluna);
double ProximoSequencial(const std::string& sequencia);
bool CategoriaPedidoAtiva(double codigo);
double LayoutExportacaoAtivo(double idLayout);
db::Value IIF(const db::Value& condicao, const db::Value& seVerdadeiro, const db::Value& seFalso);

// Datasets and controls.
bool RegistroAlterado(db::Dataset* ds);
void HabilitaControles(QWidget* container, bool flag);
void CarregaImagemCampo(db::Dataset& ds, const std::string& coluna, const std::string& arquivo);
void SalvaPreferenciaUsuario(const std::string& form, QGroupBox* grupo);
void CarregaPreferenciaUsuario(const std::string& form, QGroupBox* grupo);
std::string DiretorioTemporario();  // with its closing "/"
// The user's own folder under the temporary folder (with its closing "/"), for files a window
// writes there: made with mode 0700; an existing one is used only when it is a folder, not a
// link, and owned by the user (its mode is then narrowed to 0700). Raises otherwise.
std::string PastaPrivadaUsuario();

// Text, formats and checks.
std::string NomeMes(int mes);
std::string SubstituiTexto(const std::string& texto, const std::string& procura, const std::string& troca);
std::string JuntaLinhas(const std::string& texto);
std::string FormataCNPJ(std::string& cnpj);
std::string FormataCPF(std::string& cpf);
int ValidaInscricaoEstadual(const std::string& inscricao, const std::string& uf);
bool CaracteresEmailValidos(const std::string& texto);
bool ValidaEmail(const std::string& texto);
std::string LeParametrosSessao();

// Order-entry additions.
int64_t CodigoUsuarioAtual();
void SubstituiTextoSQL(db::Query& query, const std::string& procura, const std::string& troca);
void LimpaClausulaIn(int chave);
void InsereClausulaIn(int chave, const db::Value& valor);
// A Boolean is not a value a key list takes ("Tipo de dado inválido!"); only an exact bool
// argument picks this overload (a text literal must not decay to one).
void InsereClausulaInBooleano(int chave, bool valor);
template <class B>
    requires std::same_as<B, bool>
void InsereClausulaIn(int chave, B valor) {
    InsereClausulaInBooleano(chave, valor);
}
int32_t ArredondaDezMilesimos(double valor);
int EntidadeAtiva(double idEntidade);

// Checks a name that code puts into a statement: an identifier, optionally qualified
// ("MERIX_VEN.PEDIDO"); raises std::invalid_argument otherwise.
void ChecaNomeSQL(const std::string& nome);

}  // namespace U_MERIX
