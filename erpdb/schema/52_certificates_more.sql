-- Sanitary certificates of the remaining client forms: the company's billing date (its
-- certificates' date when none is typed), the fleet's vehicles a loading list names, and the
-- stand-alone certificate's typed items (a session table, see erpdb/SessionTables.cpp).

ALTER TABLE MERIX_VEN.PARAMETROS ADD (DATA_FATURAMENTO DATE);

-- A fleet vehicle (truck) and its description as the transport papers print it.
CREATE TABLE MERIX_FRO.EQUIPAMENTO (
  CODIGO_EQUIPAMENTO NUMBER(10)    NOT NULL,
  DESCRICAO          VARCHAR2(150) NOT NULL,
  CONSTRAINT PK_EQUIPAMENTO PRIMARY KEY (CODIGO_EQUIPAMENTO)
);

ALTER TABLE MERIX_VEN.ROMANEIO ADD (CODIGO_VEICULO NUMBER(10));

-- The invoicing name of a product and the loading list an invoice ships on.
ALTER TABLE MERIX_VEN.PRODUTO ADD (DESCRICAO_FATURAMENTO VARCHAR2(100));
ALTER TABLE MERIX_MAT.NOTA_SAIDA ADD (SEQUENCIAL_ROMANEIO NUMBER(10));

-- The items typed for a stand-alone certificate or guide; each session has its own rows.
CREATE TABLE MERIX_VEN.TEMP_CERTIFICADO_AVULSA (
  SEQUENCIAL_PRODUTO NUMBER(10)   NOT NULL,
  PESO               NUMBER(12,3) DEFAULT 0,
  VOLUME             NUMBER(12,2) DEFAULT 0,
  NATUREZA           VARCHAR2(30)
);

