#include "stockpatch/inquiry/U_ConsultaEstoqueVendasSQL.h"

namespace consulta_estoque::sql {

// The twelve sums of the balance function's rows (alias s) under the product row's names.
#define SOMAS_SALDO                                                                                  \
    " sum(s.peso_estoque) estoque_peso, sum(s.quantidade_estoque) estoque_caixa,"                  \
    " sum(s.peso_reservado_produto) pedido_peso, sum(s.quantidade_reservada_produto) pedido_caixa," \
    " sum(s.peso_dia) producao_dia_peso, sum(s.quantidade_dia) producao_dia_caixa,"                \
    " sum(s.peso_disponivel) disponivel_peso, sum(s.quantidade_disponivel) disponivel_caixa,"      \
    " sum(s.quantidade_bloqueada) quantidade_bloqueada, sum(s.peso_bloqueado) peso_bloqueado,"     \
    " sum(s.peso_disponivel_producao) disponivel_peso_producao,"                                   \
    " sum(s.qtde_disponivel_producao) disponivel_caixa_producao"

// Physical stock ('F'): the main products reserved by orders due up to the delivery date, and
// the others of the listed warehouses, each with the balance function's rows of the permitted
// companies. Sales quota ('C'): the day's availability per product (its region or sector split,
// the FIFO campaigns' reserved quantities) beside the day's orders.
const char* const kConsulta = R"SQL(select * from (
 select 0 id_disponibilidade_produto, prd.codigo_familia, prd.descricao_familia, prd.codigo_linha,
        prd.descricao_linha, prd.codigo_produto, prd.descricao_produto, prd.unidade_medida,
        prd.sequencial_produto, prd.codigo_material, s.codigo_empresa,
)SQL" SOMAS_SALDO R"SQL(,
        0 cota_caixa, 0 cota_peso, 0 cota_caixa_campanha, 0 cota_peso_campanha, 0 cota_caixa_venda,
        0 cota_peso_venda, 0 cota_caixa_disponivel, 0 cota_peso_disponivel, 0 preco_medio
   from (select f.codigo_familia, f.nome descricao_familia, l.codigo_linha, l.descricao descricao_linha,
                p.codigo_produto, p.descricao descricao_produto,
                nvl(p.codigo_unidade_peso, p.codigo_unidade_medida) unidade_medida, p.sequencial_produto,
                m.codigo_material
           from merix_ven.produto p, merix_mat.material m, merix_mat.familia f, merix_ven.linha l
          where m.codigo_material = p.codigo_material and m.tipo_material = 'P' and nvl(p.principal, 1) = 1
            and f.codigo_familia = m.codigo_familia and l.codigo_linha = p.codigo_linha
            and p.sequencial_produto in (select r.sequencial_produto_principal
                                           from merix_ven.estoque_reservado r, merix_ven.pedido pe
                                          where pe.sequencial_pedido = r.sequencial_pedido
                                            and nvl(pe.data_entrega, pe.data_emissao) <= nvl(:data_entrega, trunc(sysdate)))
         union
         select f.codigo_familia, f.nome, l.codigo_linha, l.descricao, p.codigo_produto, p.descricao,
                nvl(p.codigo_unidade_peso, p.codigo_unidade_medida), p.sequencial_produto, m.codigo_material
           from merix_ven.produto p, merix_mat.material m, merix_mat.familia f, merix_ven.linha l
          where m.codigo_material = p.codigo_material and m.tipo_material = 'P' and nvl(p.principal, 1) = 1
            and f.codigo_familia = m.codigo_familia and l.codigo_linha = p.codigo_linha
            and m.codigo_almoxarifado in (select c.numero from merix.clausula_in c where c.chave = 1)
            and not exists (select 1 from merix_ven.estoque_reservado r, merix_ven.pedido pe
                             where r.sequencial_produto_principal = p.sequencial_produto
                               and pe.sequencial_pedido = r.sequencial_pedido
                               and nvl(pe.data_entrega, pe.data_emissao) <= nvl(:data_entrega, trunc(sysdate)))) prd,
        table(merix_mat.pkg_saldo_estoque.ppl_saldo_disponivel_vendas(prd.codigo_material, trunc(sysdate),
                                                                      nvl(:data_entrega, trunc(sysdate)))) s
  where :base_estoque_comercial = 'F'
    and s.sequencial_produto = prd.sequencial_produto
    and (s.peso_estoque <> 0 or s.peso_reservado_produto <> 0)
    and s.codigo_empresa in (select e.codigo_empresa from merix.empresas_permitidas e)
  group by prd.codigo_familia, prd.descricao_familia, prd.codigo_linha, prd.descricao_linha, prd.codigo_produto,
        prd.descricao_produto, prd.unidade_medida, prd.sequencial_produto, prd.codigo_material, s.codigo_empresa
 union all
 select tmp.id_disponibilidade_produto, tmp.codigo_familia, tmp.descricao_familia, tmp.codigo_linha,
        tmp.descricao_linha, tmp.codigo_produto, tmp.descricao_produto, tmp.unidade_medida,
        tmp.sequencial_produto, tmp.codigo_material, tmp.codigo_empresa,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        tmp.cota_caixa, tmp.cota_peso, tmp.cota_caixa_campanha, tmp.cota_peso_campanha, tmp.cota_caixa_venda,
        nvl(decode(tmp.cota_estoque_segmentar, 'P', tmp.cota_peso_venda, ped.peso_item), 0),
        tmp.cota_caixa_disponivel,
        nvl(tmp.cota_peso - decode(tmp.cota_estoque_segmentar, 'P', tmp.cota_peso_venda, ped.peso_item), 0),
        case when nvl(ped.peso_total, 0) = 0 then 0 else ped.valor_total / ped.peso_total end
   from (select q.*,
                case when q.cota_estoque_segmentar = 'P' then q.peso_quota
                     else q.cota_caixa * merix_ven.pkg_item_pedido.peso_medio(q.sequencial_produto, q.codigo_empresa,
                                                                          :data_entrega, q.codigo_almoxarifado) end cota_peso
           from (select dp.id_disponibilidade_produto, f.codigo_familia, f.nome descricao_familia, l.codigo_linha,
                        l.descricao descricao_linha, p.codigo_produto, p.descricao descricao_produto,
                        nvl(p.codigo_unidade_peso, p.codigo_unidade_medida) unidade_medida, p.sequencial_produto,
                        m.codigo_material, dv.codigo_empresa, m.codigo_almoxarifado, pr.cota_estoque_segmentar,
                        nvl(dp.quantidade, 0) cota_caixa, nvl(dp.peso, 0) peso_quota,
                        nvl(dp.quantidade_campanha, 0) + nvl(max(fifo.quantidade), 0) cota_caixa_campanha,
                        nvl(dp.peso_campanha, 0) + nvl(max(fifo.peso), 0) cota_peso_campanha,
                        sum(case when pr.cota_estoque_segmentar = 'P' then nvl(dp.quantidade_venda, 0)
                                 else nvl(dr.vendido, 0) end) cota_caixa_venda,
                        nvl(dp.peso_venda, 0) cota_peso_venda,
                        nvl(dp.quantidade, 0)
                          - sum(case when pr.cota_estoque_segmentar = 'P'
                                     then nvl(dp.quantidade_venda, 0) + nvl(dp.quantidade_campanha, 0) + nvl(fifo.quantidade, 0)
                                     else nvl(dr.vendido, 0) end) cota_caixa_disponivel
                   from merix_ven.disponibilidade_venda dv
                   join merix_ven.disponibilidade_produto dp on dp.id_disponibilidade_venda = dv.id_disponibilidade_venda
                   join merix_ven.produto p on p.sequencial_produto = dp.sequencial_produto
                   join merix_mat.material m on m.codigo_material = p.codigo_material
                   join merix_mat.familia f on f.codigo_familia = m.codigo_familia
                   join merix_ven.linha l on l.codigo_linha = p.codigo_linha
                   join merix_ven.parametros pr on pr.codigo_empresa = dv.codigo_empresa
                   left join merix_ven.disponibilidade_regiao dr on dr.id_disponibilidade_produto = dp.id_disponibilidade_produto
                   left join merix_ven.disponibilidade_setor ds on ds.id_disponibilidade_produto = dp.id_disponibilidade_produto
                   left join (select ci.sequencial_produto, c.codigo_empresa,
                                     sum(ci.quantidade_disponivel) quantidade,
                                     sum(ci.quantidade_disponivel * nvl(p2.peso_liquido, 0)) peso
                                from merix_ven.campanha_fifo_item ci, merix_ven.campanha_fifo c, merix_ven.produto p2,
                                     merix_ven.parametros pr2
                               where c.id_campanha_fifo = ci.id_campanha_fifo
                                 and p2.sequencial_produto = ci.sequencial_produto
                                 and pr2.codigo_empresa = c.codigo_empresa
                                 and pr2.fifo_descontar_qtd_reservada = 1
                                 and nvl(:id_campanha_fifo, 0) = 0
                                 and c.codigo_empresa in (select e.codigo_empresa from merix.empresas_permitidas e)
                                 and c.codigo_empresa in (select a.codigo_empresa from merix_mat.almoxarifado a
                                                           where a.codigo_almoxarifado in
                                                                 (select k.numero from merix.clausula_in k where k.chave = 1))
                                 and ((pr2.tipo_validacao_cota = 'D'
                                       and trunc(sysdate) between c.data_vigencia_inicial and c.data_vigencia_final)
                                   or (pr2.tipo_validacao_cota = 'U'
                                       and (select max(dv3.data_disponibilidade) from merix_ven.disponibilidade_venda dv3
                                             where dv3.codigo_empresa = c.codigo_empresa
                                               and dv3.data_disponibilidade <= trunc(sysdate)
                                               and nvl(dv3.id_campanha_fifo, 0) = 0)
                                           between c.data_vigencia_inicial and c.data_vigencia_final))
                               group by ci.sequencial_produto, c.codigo_empresa
                              having sum(ci.quantidade_disponivel) > 0) fifo on fifo.sequencial_produto = p.sequencial_produto
                  where m.tipo_material = 'P' and nvl(dv.situacao, 'D') = 'D' and nvl(p.principal, 1) = 1
                    and ((nvl(:id_campanha_fifo, 0) = 0 and nvl(dv.id_campanha_fifo, 0) = 0)
                      or (nvl(:id_campanha_fifo, 0) <> 0 and dv.id_campanha_fifo = :id_campanha_fifo))
                    and (nvl(:sequencial_setor_venda, 0) = 0 or nvl(ds.sequencial_setor_venda, 0) = :sequencial_setor_venda)
                    and (nvl(:sequencial_regiao_venda, 0) = 0 or nvl(dr.sequencial_regiao_venda, 0) = :sequencial_regiao_venda)
                    and dv.codigo_empresa in (select e.codigo_empresa from merix.empresas_permitidas e)
                    and dv.codigo_empresa in (select a.codigo_empresa from merix_mat.almoxarifado a
                                               where a.codigo_almoxarifado in
                                                     (select k.numero from merix.clausula_in k where k.chave = 1))
                    and ((pr.tipo_validacao_cota = 'D' and dv.data_disponibilidade = trunc(sysdate))
                      or (pr.tipo_validacao_cota = 'U'
                          and dv.data_disponibilidade =
                              (select max(dv2.data_disponibilidade) from merix_ven.disponibilidade_venda dv2
                                where dv2.data_disponibilidade <= trunc(sysdate)
                                  and dv2.codigo_empresa in (select a.codigo_empresa from merix_mat.almoxarifado a
                                                              where a.codigo_almoxarifado in
                                                                    (select k.numero from merix.clausula_in k where k.chave = 1))
                                  and ((nvl(:id_campanha_fifo, 0) = 0 and nvl(dv2.id_campanha_fifo, 0) = 0)
                                    or (nvl(:id_campanha_fifo, 0) <> 0 and dv2.id_campanha_fifo = :id_campanha_fifo)))))
                  group by dp.id_disponibilidade_produto, f.codigo_familia, f.nome, l.codigo_linha, l.descricao,
                        p.codigo_produto, p.descricao, p.codigo_unidade_peso, p.codigo_unidade_medida,
                        p.sequencial_produto, m.codigo_material, dv.codigo_empresa, m.codigo_almoxarifado,
                        pr.cota_estoque_segmentar, dp.quantidade, dp.peso, dp.quantidade_campanha, dp.peso_campanha,
                        dp.peso_venda) q) tmp
   left join (select pe.codigo_empresa, trunc(pe.data_emissao) data_emissao, it.sequencial_produto,
                     sum(round(case when it.expedido = 1 then
                                      case when it.tipo_unidade_medida = 'U'
                                                and nvl(p3.codigo_unidade_peso, p3.codigo_unidade_medida) = 'KG'
                                           then nvl(it.quantidade_peso, it.quantidade * p3.peso_liquido) * it.valor_unitario
                                           when it.tipo_unidade_medida = 'U'
                                           then nvl(it.quantidade_expedido, it.quantidade) * it.valor_unitario
                                           else nvl(it.quantidade_peso, it.quantidade) * it.valor_unitario end
                                    else
                                      case when it.tipo_unidade_medida = 'U'
                                                and nvl(p3.codigo_unidade_peso, p3.codigo_unidade_medida) = 'KG'
                                           then it.quantidade * nvl(it.peso_medio_estoque, p3.peso_liquido) * it.valor_unitario
                                           else it.quantidade * it.valor_unitario end
                                    end, 2)) valor_total,
                     sum(case when it.expedido = 1 then nvl(it.quantidade_peso, it.quantidade)
                              when it.tipo_unidade_medida = 'U'
                              then it.quantidade * coalesce(it.peso_medio_estoque, p3.peso_liquido, 0)
                              else it.quantidade end) peso_total,
                     sum(case when it.expedido = 1 and it.tipo_unidade_medida = 'U'
                              then it.quantidade_original * coalesce(it.peso_medio_estoque, p3.peso_liquido, 0)
                              when it.expedido = 1 then it.quantidade_original
                              when it.tipo_unidade_medida = 'U'
                              then it.quantidade * coalesce(it.peso_medio_estoque, p3.peso_liquido, 0)
                              else it.quantidade end) peso_item
                from merix_ven.pedido pe, merix_ven.item_pedido it, merix_ven.produto p3
               where it.sequencial_pedido = pe.sequencial_pedido and p3.sequencial_produto = it.sequencial_produto
                 and pe.data_emissao >= trunc(sysdate) and pe.data_emissao < trunc(sysdate) + 1
                 and pe.situacao <> 'C'
                 and pe.codigo_empresa in (select e.codigo_empresa from merix.empresas_permitidas e)
                 and pe.codigo_empresa in (select a.codigo_empresa from merix_mat.almoxarifado a
                                            where a.codigo_almoxarifado in
                                                  (select k.numero from merix.clausula_in k where k.chave = 1))
               group by pe.codigo_empresa, trunc(pe.data_emissao), it.sequencial_produto) ped
     on ped.codigo_empresa = tmp.codigo_empresa and ped.sequencial_produto = tmp.sequencial_produto
  where :base_estoque_comercial = 'C'
    and (tmp.cota_caixa > 0 or tmp.cota_caixa_venda > 0)
) order by codigo_familia, codigo_linha, codigo_produto)SQL";

// The order items behind one product: its reservations (physical stock) or the items counted
// against its availability (sales quota); then per row the ordered quantities and cuts, and over
// all rows the outstanding totals the product row is compared with.
const char* const kConsultaDetalhe = R"SQL(/*PRG #7654*/
select z.*,
       case when nvl(z.quantidade_pedido_cx, 0) = 0 and z.quantidade_pedido_peso > 0 then 1
            else z.quantidade_pedido_cx end quantidade_pedido_caixa,
       case when z.peso_corte > 0 then z.peso_corte end peso_corte_nulo,
       case when z.qtde_corte > 0 then z.qtde_corte end qtde_corte_nulo,
       (select f.verifica_estoque from merix_rh.funcionario f where f.username = z.usuario_digitacao) valida_cota_estoque
  from (select x.*,
               decode(:base_estoque_comercial, 'C', x.quantidade, x.quantidade_reservada) quantidade_pedido_cx,
               decode(:base_estoque_comercial, 'C', x.peso_item, x.quantidade_reservada_peso) quantidade_pedido_peso,
               sum(case when x.tipo_unidade_medida = 'U' then x.quantidade_comparacao
                        else round(x.quantidade_comparacao / x.media) end) over () quantidade_pedido_caixa_total,
               sum(case when x.tipo_unidade_medida = 'U' then round(x.quantidade_comparacao * x.media, 3)
                        else x.quantidade_comparacao end) over () quantidade_pedido_peso_total,
               case when x.tipo_unidade_medida = 'P' then x.quantidade_corte
                    else round(x.quantidade_corte * x.peso_medio_estoque, 3) end peso_corte,
               case when x.tipo_unidade_medida = 'U' then x.quantidade_corte
                    else round(x.quantidade_corte / x.media + 0.499) end qtde_corte
          from (select y.*, decode(nvl(y.media_peso_estoque, 0), 0, 1, y.media_peso_estoque) media
                  from (select it.sequencial_pedido || it.sequencial_item_pedido || r.sequencial_produto_principal chave,
                               nvl(r.sequencial_produto_principal, it.sequencial_produto) sequencial_produto,
                               nvl(merix_ven.pkg_item_pedido.volumetotalexpedido(it.sequencial_item_pedido, 'U'), 0)
                                 quantidade_expedido_caixa,
                               nvl(merix_ven.pkg_item_pedido.volumetotalexpedido(it.sequencial_item_pedido, 'P'), 0)
                                 quantidade_expedido_peso,
                               decode(pe.situacao, 'E', 'Aguardando Aprovação', 'A', 'Aprovado') situacao,
                               nvl(it.peso_medio_estoque,
                                   round(r.quantidade_reservada_peso / nullif(r.quantidade_reservada, 0), 3))
                                 media_peso_estoque,
                               0 peso_item, r.quantidade_reservada, r.quantidade_reservada_peso,
                               pe.codigo_empresa, pe.sequencial_pedido, pe.data_emissao, pe.numero_pedido,
                               nvl(pe.data_entrega, pe.data_emissao) data_entrega,
                               nvl(p.quantidade_embalagem, 1) quantidade_embalagem, pe.codigo_cliente,
                               c.nome_fantazia razao_social_cliente, pe.codigo_representante,
                               rp.razao_social razao_social_representante, it.tipo_unidade_medida, it.quantidade,
                               it.quantidade_corte,
                               it.quantidade - nvl(merix_ven.pkg_item_pedido.volumetotalexpedido(it.sequencial_item_pedido,
                                                                                                 it.tipo_unidade_medida), 0)
                                 quantidade_comparacao,
                               it.valor_unitario, it.valor_unitario_tabela,
                               it.valor_unitario * case when it.tipo_unidade_medida = 'U'
                                                        then it.quantidade * decode(nvl(p.peso_liquido, 0), 0, 1, p.peso_liquido)
                                                        else it.quantidade end valor_total,
                               pe.id_equipe_venda, nvl(it.peso_medio_estoque, 0) peso_medio_estoque,
                               pe.usuario_digitacao, pe.sequencial_romaneio, c.codigo_cidade, c.cidade,
                               nvl(p.codigo_unidade_peso, p.codigo_unidade_medida) unidade_medida,
                               it.sequencial_item_pedido
                          from merix_ven.item_pedido it
                          join merix_ven.estoque_reservado r on r.sequencial_pedido = it.sequencial_pedido
                                                            and r.sequencial_item_pedido = it.sequencial_item_pedido
                          join merix_ven.pedido pe on pe.sequencial_pedido = it.sequencial_pedido
                          join merix_fin.cliente c on c.codigo_cliente = pe.codigo_cliente
                          left join merix_fin.representante rp on rp.codigo_representante = pe.codigo_representante
                          join merix_ven.produto p on p.sequencial_produto = it.sequencial_produto
                         where :base_estoque_comercial = 'F'
                           and pe.situacao in ('E', 'A')
                           and nvl(pe.data_entrega, pe.data_emissao) <= nvl(:data_entrega, trunc(sysdate))
                           and pe.codigo_empresa in (select a.codigo_empresa from merix_mat.almoxarifado a
                                                      where a.codigo_almoxarifado in
                                                            (select k.numero from merix.clausula_in k where k.chave = 1))
                           and p.codigo_produto = :codigo_produto
                           and (nvl(:sequencial_pedido, 0) = 0 or pe.sequencial_pedido = :sequencial_pedido)
                           and (nvl(:id_campanha_fifo, 0) = 0 or it.id_campanha_fifo = :id_campanha_fifo)
                        union all
                        select it.sequencial_pedido || it.sequencial_item_pedido,
                               it.sequencial_produto,
                               case when it.modo_embarque = 'L'
                                    then nvl(merix_ven.pkg_item_pedido.volumetotalexpedido(it.sequencial_item_pedido, 'U'), 0)
                                    else nvl(it.quantidade_expedido, 0) end,
                               case when it.modo_embarque = 'L'
                                    then nvl(merix_ven.pkg_item_pedido.volumetotalexpedido(it.sequencial_item_pedido, 'P'), 0)
                                    else nvl(it.quantidade_peso, 0) end,
                               decode(pe.situacao, 'E', 'Aguardando Aprovação', 'A', 'Aprovado', 'F', 'Faturado'),
                               p.peso_liquido,
                               case when it.expedido = 1
                                    then it.quantidade_original * case when it.tipo_unidade_medida = 'U'
                                                                       then coalesce(it.peso_medio_estoque, p.peso_liquido, 0)
                                                                       else 1 end
                                    else it.quantidade * case when it.tipo_unidade_medida = 'U'
                                                              then coalesce(it.peso_medio_estoque, p.peso_liquido, 0)
                                                              else 1 end end,
                               0, 0,
                               pe.codigo_empresa, pe.sequencial_pedido, pe.data_emissao, pe.numero_pedido,
                               nvl(pe.data_entrega, pe.data_emissao), nvl(p.quantidade_embalagem, 1), pe.codigo_cliente,
                               c.nome_fantazia, pe.codigo_representante, rp.razao_social, it.tipo_unidade_medida,
                               it.quantidade, it.quantidade_corte,
                               it.quantidade - nvl(merix_ven.pkg_item_pedido.volumetotalexpedido(it.sequencial_item_pedido,
                                                                                                 it.tipo_unidade_medida), 0),
                               it.valor_unitario, it.valor_unitario_tabela,
                               it.valor_unitario * case when it.tipo_unidade_medida = 'U'
                                                        then it.quantidade * decode(nvl(p.peso_liquido, 0), 0, 1, p.peso_liquido)
                                                        else it.quantidade end,
                               pe.id_equipe_venda, nvl(it.peso_medio_estoque, 0), pe.usuario_digitacao,
                               pe.sequencial_romaneio, c.codigo_cidade, c.cidade,
                               nvl(p.codigo_unidade_peso, p.codigo_unidade_medida), it.sequencial_item_pedido
                          from merix_ven.disponibilidade_vendida dvd
                          join merix_ven.item_pedido it on it.sequencial_item_pedido = dvd.sequencial_item_pedido
                          join merix_ven.pedido pe on pe.sequencial_pedido = it.sequencial_pedido
                          join merix_fin.cliente c on c.codigo_cliente = pe.codigo_cliente
                          left join merix_fin.representante rp on rp.codigo_representante = pe.codigo_representante
                          join merix_ven.produto p on p.sequencial_produto = it.sequencial_produto
                          join merix_ven.parametros pr on pr.codigo_empresa = pe.codigo_empresa
                         where :base_estoque_comercial = 'C'
                           and dvd.id_disponibilidade_produto = :id_disponibilidade_produto
                           and pe.codigo_empresa in (select e.codigo_empresa from merix.empresas_permitidas e)
                           and pe.codigo_empresa in (select a.codigo_empresa from merix_mat.almoxarifado a
                                                      where a.codigo_almoxarifado in
                                                            (select k.numero from merix.clausula_in k where k.chave = 1))
                           and (nvl(:sequencial_pedido, 0) = 0 or pe.sequencial_pedido = :sequencial_pedido)
                           and (nvl(:id_campanha_fifo, 0) = 0 or it.id_campanha_fifo = :id_campanha_fifo)) y) x) z
 order by z.sequencial_produto, z.data_entrega, z.numero_pedido)SQL";

const char* const kAtualizaGrid = "select" SOMAS_SALDO R"SQL(
  from table(merix_mat.pkg_saldo_estoque.ppl_saldo_disponivel_vendas(:codigo_material, trunc(SYSDATE),
                                                                     nvl(:data_entrega, trunc(SYSDATE)))) s)SQL";

// The job's own error, and a queue without the job, reach the caller: a run that did not happen
// is never reported as done.
const char* const kAtualizaEstoque = R"SQL(declare
  v_job number;
begin
  select job into v_job
    from dba_jobs
   where upper(what) like '%MERIX_PCP.PKG_CONTA_CORRENTE_LOTE.ATUALIZA_ESTOQUE_AUTOMATICO%'
     and rownum = 1;
  sys.dbms_ijob.run(v_job, true);
end;)SQL";

const char* const kUltimaAtualizacao =
    "select last_date from dba_jobs  where UPPER(WHAT) LIKE "
    "'%MERIX_PCP.PKG_CONTA_CORRENTE_LOTE.ATUALIZA_ESTOQUE_AUTOMATICO%'   AND rownum <= 1";

// Every 'P' product once, reserved or not, with its balance rows, for the products listed under
// key 99.
const char* const kConsultaRel = R"SQL(select codigo_familia || ' - ' || descricao_familia familia,
       codigo_linha || ' - ' || descricao_linha linha,
       codigo_familia, descricao_familia, codigo_linha, descricao_linha, codigo_produto, descricao_produto,
       estoque_peso, estoque_caixa, pedido_peso, pedido_caixa, producao_dia_peso, producao_dia_caixa,
       decode(:desconsidera_producao_dia, 1, disponivel_peso, disponivel_peso_producao) disponivel_peso,
       decode(:desconsidera_producao_dia, 1, disponivel_caixa, disponivel_caixa_producao) disponivel_caixa,
       quantidade_bloqueada, peso_bloqueado
  from (select prd.codigo_familia, prd.descricao_familia, prd.codigo_linha, prd.descricao_linha,
               prd.codigo_produto, prd.descricao_produto,
)SQL" SOMAS_SALDO R"SQL(
          from (select f.codigo_familia, f.nome descricao_familia, l.codigo_linha, l.descricao descricao_linha,
                       p.codigo_produto, p.descricao descricao_produto, p.sequencial_produto, m.codigo_material
                  from merix_ven.produto p, merix_mat.material m, merix_mat.familia f, merix_ven.linha l
                 where m.codigo_material = p.codigo_material and m.tipo_material = 'P'
                   and f.codigo_familia = m.codigo_familia and l.codigo_linha = p.codigo_linha
                   and p.codigo_produto in (select k.numero from merix.clausula_in k where k.chave = 99)) prd,
               table(merix_mat.pkg_saldo_estoque.ppl_saldo_disponivel_vendas(prd.codigo_material, trunc(sysdate),
                                                                             nvl(:data_entrega, trunc(sysdate)))) s
         where s.sequencial_produto = prd.sequencial_produto
           and (s.peso_estoque <> 0 or s.peso_reservado_produto <> 0)
           and s.codigo_empresa in (select e.codigo_empresa from merix.empresas_permitidas e)
         group by prd.codigo_familia, prd.descricao_familia, prd.codigo_linha, prd.descricao_linha,
               prd.codigo_produto, prd.descricao_produto, prd.codigo_material, s.codigo_empresa)
 order by descricao_familia, descricao_linha, descricao_produto)SQL";

// "Nenhuma" first, then the company's campaigns in force, or all of them when an order due up
// to the delivery date holds a reserved item of a campaign.
const char* const kCampanhaFIFO = R"SQL(select * from (
 select 0 id_faixa_fifo, 0 id_campanha_fifo, 'Nenhuma' descricao, cast(null as date) data_vigencia_inicial from dual
 union all
 select c.id_faixa_fifo, c.id_campanha_fifo, '(' || c.id_campanha_fifo || ')' || c.descricao, c.data_vigencia_inicial
   from merix_ven.campanha_fifo c
  where c.codigo_empresa = :codigo_empresa
    and ((trunc(sysdate) between c.data_vigencia_inicial and c.data_vigencia_final)
      or exists (select 1 from merix_ven.pedido pe, merix_ven.estoque_reservado r
                  where pe.codigo_empresa = :codigo_empresa and pe.situacao in ('E', 'A')
                    and nvl(pe.data_entrega, pe.data_emissao) <= nvl(:data_entrega, trunc(sysdate))
                    and r.sequencial_pedido = pe.sequencial_pedido and r.id_campanha_fifo > 0))
) order by id_faixa_fifo, data_vigencia_inicial nulls last)SQL";

}  // namespace consulta_estoque::sql
