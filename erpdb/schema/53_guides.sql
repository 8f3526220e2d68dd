-- Transit guides: the fleet's equipment (the vehicle described on Murlane's and Crovane's guides).

CREATE TABLE MERIX_FRO.EQUIPAMENTO (
  CODIGO_EQUIPAMENTO NUMBER(10)   NOT NULL,
  DESCRICAO          VARCHAR2(120),
  CONSTRAINT PK_EQUIPAMENTO PRIMARY KEY (CODIGO_EQUIPAMENTO)
);
