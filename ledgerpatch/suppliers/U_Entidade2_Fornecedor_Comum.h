#pragma once
// What the supplier and carrier windows give their sub-windows, and the protocol of the supplier's
// sub-windows that keep a query of their own (family/group, material, account by category).
#include <string>

#include "framework/GravacaoPropria.h"
#include "ledgerpatch/entities/Registro.h"
#include "platform/db/UpdateSQL.h"

namespace entidade {

// The name of material group `grupo` of family `familia`; Null when there is none.
db::Value NomeGrupo(const db::Value& familia, const db::Value& grupo);

// Makes sure entity `idEntidade` carries kind `idTipo` in MERIX_VEN.RELACIONAMENTO_ENTIDADE: `existe`
// reads the relation (:ID_ENTIDADE, :ID_TIPO_ENTIDADE), `proximo` gives the next key as its first
// column, `insere` writes (:ID_RELACIONAMENTO_ENTIDADE, :ID_ENTIDADE, :ID_TIPO_ENTIDADE). A relation
// that another workstation added meanwhile (refused by the unique key) counts as present.
void GaranteRelacao(db::Query& existe, db::Query& proximo, db::Query& insere, const db::Value& idEntidade,
                    double idTipo);
// The same for a window that keeps only the reading query: the key and the row by the statements below.
void GaranteRelacao(db::Query& existe, const db::Value& idEntidade, double idTipo);
// The next relation key (first column) and the relation's insert, for the queries above.
extern const char* const kProximaRelacao;
extern const char* const kInsereRelacao;

// The supplier window as its sub-windows see it.
class IJanelaFornecedor {
public:
    virtual ~IJanelaFornecedor() = default;
    // True while a material of the supply tab is being changed (its code is then fixed).
    bool modifica = false;
    // The code of the supplier row the window shows.
    virtual double CodigoFornecedorAtual() = 0;
    // The supply tab's family/group grid query.
    virtual db::Query& qryGrupoFornecedor() = 0;
    // Re-read a grid and go to the saved row.
    virtual void AtualizaGridFamiliaGrupo(int fornecedor, int familia, int grupo) = 0;
    virtual void AtualizaGridMaterial(int fornecedor, double material) = 0;
    virtual void AtualizaGridContabilidade(double fornecedor) = 0;
};

// The carrier window as its sub-windows see it.
class IJanelaTransportadora {
public:
    virtual ~IJanelaTransportadora() = default;
    // The carrier's UTILIZA_SERIE_TRAN_FORA_ESTADO is 1.
    virtual bool UtilizaSerieForaEstado() = 0;
};

// A supplier sub-window with a query of its own in cached updates, saved by the own-save protocol
// (fw::TGravacaoPropria): save has the supplier window re-read its grid, a refused apply names the
// window's constraint.
class TSubJanelaFornecedor : public fw::TGravacaoPropria, public CamposDetalhe {
    Q_OBJECT
public:
    TSubJanelaFornecedor(QWidget* owner, const char* name, const QString& caption, IJanelaFornecedor& fornecedor);

    IJanelaFornecedor& Fornecedor;
    // The window's query and its update object; each window names them its own way.
    db::Query Propria;
    db::UpdateSQL Atualiza;

protected:
    // The database constraint whose refusal has a text of its own, and that text.
    std::string Restricao;
    std::string TextoRestricao;
    // Shown for any other refusal; empty: the database's own message.
    std::string TextoFalha;
};

}  // namespace entidade
