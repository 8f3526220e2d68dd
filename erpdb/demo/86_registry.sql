-- The demo's taxpayer registry, served on the loopback by erpsefaz: what the registry says of each
-- company client, by document and state. H registered and enabled, B registered and not enabled
-- (a sale is blocked), N not registered; a document with no row here is not registered either.
-- Every company asks the registry through the manager service at https://127.0.0.1; erpsefaz
-- writes the port it listens on (and, on its first run, the service's password) when it starts.
CREATE TABLE MERIX.DEMO_CADASTRO_SEFAZ (
  CNPJ     VARCHAR2(14)  NOT NULL,
  UF       VARCHAR2(2)   NOT NULL,
  SITUACAO VARCHAR2(1)   NOT NULL,
  IE       VARCHAR2(20),
  NOME     VARCHAR2(100),
  FANTASIA VARCHAR2(60),
  ENDERECO VARCHAR2(100),
  NUMERO   VARCHAR2(10),
  BAIRRO   VARCHAR2(60),
  CIDADE   VARCHAR2(60),
  CEP      VARCHAR2(9),
  CONSTRAINT PK_DEMO_CADASTRO_SEFAZ PRIMARY KEY (CNPJ, UF),
  CONSTRAINT CK_DEMO_CADASTRO_SEFAZ_SIT CHECK (SITUACAO IN ('H', 'B', 'N'))
);

-- Each company client once (the first code of a document and state): 505 is not enabled, 603 is
-- unknown to the registry, every other one is enabled.
INSERT INTO MERIX.DEMO_CADASTRO_SEFAZ (CNPJ, UF, SITUACAO, IE, NOME, FANTASIA, ENDERECO, NUMERO, BAIRRO, CIDADE, CEP)
SELECT C.CGC, C.UF, CASE C.CODIGO_CLIENTE WHEN 505 THEN 'B' WHEN 603 THEN 'N' ELSE 'H' END, C.INSCRICAO_ESTADUAL,
       C.RAZAO_SOCIAL, C.NOME_FANTAZIA, C.ENDERECO, C.NUMERO, C.BAIRRO, C.CIDADE, C.CEP
  FROM MERIX_FIN.CLIENTE C
 WHERE C.TIPO_PESSOA = 'J' AND C.CGC IS NOT NULL AND C.UF IS NOT NULL
   AND C.CODIGO_CLIENTE = (SELECT MIN(O.CODIGO_CLIENTE) FROM MERIX_FIN.CLIENTE O
                            WHERE O.TIPO_PESSOA = 'J' AND O.CGC = C.CGC AND O.UF = C.UF);

-- The manager service's access for every company.
UPDATE MERIX_NFE.PARAMETROS SET EDOC_HOST = 'https://127.0.0.1', EDOC_GRUPO = 'DEMO', EDOC_USUARIO = 'edoc-demo'
 WHERE EDOC_HOST IS NULL;
INSERT INTO MERIX_NFE.PARAMETROS (CODIGO_EMPRESA, EDOC_HOST, EDOC_GRUPO, EDOC_USUARIO)
SELECT E.CODIGO_EMPRESA, 'https://127.0.0.1', 'DEMO', 'edoc-demo'
  FROM MERIX_FIS.EMPRESA E
 WHERE NOT EXISTS (SELECT 1 FROM MERIX_NFE.PARAMETROS P WHERE P.CODIGO_EMPRESA = E.CODIGO_EMPRESA);
