-- Sanitary certificates of the remaining client forms: the fleet's vehicles a loading list
-- names, the invoicing name of a product and the stand-alone certificate's typed items (a session
-- table, see erpdb/SessionTables.cpp).

-- The fleet's vehicles (MERIX_FRO.EQUIPAMENTO, 53_guides.sql), the loading list's vehicle
-- (ROMANEIO.CODIGO_VEICULO) and a product's invoicing name (PRODUTO.DESCRICAO_FATURAMENTO,
-- 30_invoices.sql) are shared with the transit guides.

-- The items typed for a stand-alone certificate or guide; each session has its own rows.
CREATE TABLE MERIX_VEN.TEMP_CERTIFICADO_AVULSA (
  SEQUENCIAL_PRODUTO NUMBER(10)   NOT NULL,
  PESO               NUMBER(12,3) DEFAULT 0,
  VOLUME             NUMBER(12,2) DEFAULT 0,
  NATUREZA           VARCHAR2(30)
);

