-- Sanitary certificates of the remaining client forms: the fleet's vehicles a loading list
-- names, the invoicing name of a product and the stand-alone certificate's typed items (a session
-- table, see erpdb/SessionTables.cpp).

-- A fleet vehicle (truck) and its description as the transport papers print it.
CREATE TABLE MERIX_FRO.EQUIPAMENTO (
  CODIGO_EQUIPAMENTO NUMBER(10)    NOT NULL,
  DESCRICAO          VARCHAR2(150) NOT NULL,
  CONSTRAINT PK_EQUIPAMENTO PRIMARY KEY (CODIGO_EQUIPAMENTO)
);

ALTER TABLE MERIX_VEN.ROMANEIO ADD (CODIGO_VEICULO NUMBER(10));

-- The invoicing name of a product.
ALTER TABLE MERIX_VEN.PRODUTO ADD (DESCRICAO_FATURAMENTO VARCHAR2(100));

-- The items typed for a stand-alone certificate or guide; each session has its own rows.
CREATE TABLE MERIX_VEN.TEMP_CERTIFICADO_AVULSA (
  SEQUENCIAL_PRODUTO NUMBER(10)   NOT NULL,
  PESO               NUMBER(12,3) DEFAULT 0,
  VOLUME             NUMBER(12,2) DEFAULT 0,
  NATUREZA           VARCHAR2(30)
);

