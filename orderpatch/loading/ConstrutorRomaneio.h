#pragma once
// The loading-list builder's window: candidate orders on the left, the list being built on the
// right, the move and load-position buttons between and beside them, and the tool bar's send and
// pending-list buttons. The builder by order and the builder by loading order are this window
// with their own statements and add, removal and close rules.
#include <QDateEdit>

#include <optional>
#include <string>
#include <vector>

#include "framework/C_Form5.h"
#include "orderpatch/loading/Romaneio.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataLink.h"

class TConstrutorRomaneio : public TF_Single_Form5 {
    Q_OBJECT
public:
    TConstrutorRomaneio(QWidget* parent, const char* name, romaneio::Construtor tipo, romaneio::ListaPedidos* lista);
    ~TConstrutorRomaneio() override;

    romaneio::Construtor Tipo() const { return tipo_; }
    romaneio::ListaPedidos& Lista() const { return *lista_; }

    // Public fields.
    double sequencial_pedido = 0;
    std::string clausula_in;          // the keys of the list, as of the last weight
    std::string sequencial_romaneio;  // the current list's number; empty with none
    int codigo_empresa = 0;
    int romaneio = 0;
    int ordem = 0;
    int ordem_carregamento = 0;
    int count = 0;
    bool existe_romaneio = false;  // the current list was picked, not created here
    std::string vFiltro_digitacao_pedido;
    std::vector<double> sequencialPedidosIncluir;  // the add buffer

    // Statements.
    db::Query Q_Pedidos{"Data_Base"};
    ui::TDataSource* DS_Pedidos;
    db::Query Q_Pedido_Romaneio{"Data_Base"};
    ui::TDataSource* DS_Pedido_Romaneio;
    db::Query Q_PedidosRegiao{"Data_Base"};
    db::Query Q_PedidosEquipe{"Data_Base"};
    db::Query Q_PedidoRegiaoFiltroData{"Data_Base"};
    db::Query Q_PedidoEquipeFiltroData{"Data_Base"};
    db::Query Q_OrdemCarregamento{"Data_Base"};
    db::Query Q_Marchant{"Data_Base"};
    db::Query Q_VerificaRoteirizacao{"Data_Base"};

    // Controls.
    ui::TGroupBox* GroupBox1;
    ui::TGroupBox* GroupBox2;
    ui::DBGrid* DBGrid1;
    ui::DBGrid* DBGrid2;
    ui::TPanel* Panel3;
    ui::TPanel* Panel4;
    ui::TPanel* PanelTopo;
    ui::TCheckBox* chkMeusPedidos = nullptr;  // only by order
    ui::TCheckBox* CHK_FiltroData;
    QDateEdit* EDT_DataInicial;
    QDateEdit* EDT_DataFinal;
    ui::TSpeedButton* B_Filtrar;
    ui::TRadioGroup* rdgNomeSocialRazaoSocial;
    ui::TLabel* LabelObservacoes;
    ui::TEdit* Edit1;
    ui::TLabel* Label4;
    ui::TLabel* Label5;
    ui::TSpeedButton* b_Adiciona_Todos;
    ui::TSpeedButton* b_Adiciona;
    ui::TSpeedButton* b_Remove_Todos;
    ui::TSpeedButton* b_Remove;
    ui::TSpeedButton* b_Sobe;
    ui::TSpeedButton* b_Desce;
    ui::TSpeedButton* b_enviar;
    ui::TSpeedButton* b_Romaneio;

    // Handlers.
    void FormShow() override;
    virtual void b_Adiciona_TodosClick() = 0;
    virtual void b_AdicionaClick() = 0;
    void b_RemoveClick();
    virtual void b_Remove_TodosClick();
    void b_SobeClick();
    void b_DesceClick();
    void b_RomaneioClick();
    void b_EnviarClick();
    void CHK_FiltroDataClick();
    void B_FiltrarClick();
    void rdgNomeSocialRazaoSocialPropertiesChange();
    void CliqueTitulo(db::Query& query, const std::string& campo);
    void AjustaLayout();

    // Operations.
    void ReabreCandidatos();
    void AbreLista();
    void VerificaRomaneiosPendentes();
    void ConfiguraBotoesRoteirizacao(double romaneio);
    void ValidaRomaneioIntegrado(double romaneio);
    void ReposicionaRegistro();
    int MaiorOrdemCarregamento();
    bool ListaAberta() const { return Q_Pedido_Romaneio.Active(); }

protected:
    // A candidate as the add steps classify it.
    struct Candidato {
        double pedido = 0;
        double cliente = 0;
        double empresa = 0;
        std::string composicao;
        double qtdeMarchant = 0;
        // The order's state as the candidates were read: the attach takes it only in that state.
        double fechado = 0;
        std::string situacao;
        bool marchant() const { return composicao == "R" && qtdeMarchant > 0; }
    };
    static std::string PedidoRecusado(const Candidato& c);
    Candidato CandidatoAtual();
    std::vector<Candidato> TodosCandidatos();
    std::vector<Candidato> CandidatosSelecionados();  // in grid order; the current row is kept

    // Creates a list with the order as reference, or lets the user pick one; false when the
    // picker was cancelled.
    bool GeraRomaneio(double pedidoReferencia);
    double BuscaObjetoCusto(double pedido, bool& vazio);
    // Puts the orders on the current list, each after the overdue-client check, with its load
    // position when one is given; an order taken by another list meanwhile is named and skipped.
    // Returns the keys attached.
    std::vector<double> Inclui(const std::vector<Candidato>& pedidos, const std::vector<std::optional<int>>& posicoes,
                               const std::string& ticketAtualizacao);
    // Gives the list's orders the positions 1, 2, ... in list order.
    void RenumeraPorPosicao();
    void AtualizaPeso();
    // Releases the orders (no list, position 0); refuses the whole set when one is invoiced.
    void LiberaPedidos(const std::vector<double>& pedidos, const std::vector<std::string>& situacoes);
    bool ExcluiCabecalhoVazio();  // true when the header went
    // A list made by the add that is ending, to which nothing was attached, is given back and the
    // window is left without a list; never throws (it also runs while an add unwinds).
    void DescartaListaVazia() noexcept;
    class GuardaListaNova {
    public:
        explicit GuardaListaNova(TConstrutorRomaneio& c) : c_(c), nova_(!c.ListaAberta()) {}
        ~GuardaListaNova() {
            if (nova_) c_.DescartaListaVazia();
        }
        GuardaListaNova(const GuardaListaNova&) = delete;
        GuardaListaNova& operator=(const GuardaListaNova&) = delete;

    private:
        TConstrutorRomaneio& c_;
        bool nova_;
    };
    // Back to "no list": labels, caption and buttons.
    void VoltaSemLista();
    void EntraComLista();
    // Nothing picked: the add ends; the picked list's number otherwise.
    double NumeroRomaneio() const;
    std::string Ticket() const { return romaneio::Ticket(tipo_); }

    // What differs between the two builders.
    virtual void BindBase(db::Query& q);
    virtual std::string PesoSql(const std::string& chaves) const;
    // The part of the send between the start of the transaction and the "sent" mark.
    virtual void AntesDeMarcarEnviado() {}
    void LiberaTodosSemLote();  // the orders of the list without item lots
    bool sqlFiltroDataAtivo_ = false;
    std::string FSQLRomaneio;
    bool FIsRegiao = false;
    bool FIsEquipe = false;

private:
    void criaControles();
    void criaStatements();
    void MoveOrdem(const char* procedimento);
    romaneio::Construtor tipo_;
    romaneio::ListaPedidos* lista_;

protected:
    void resizeEvent(QResizeEvent* e) override;
};
