-- The billing clerk of the demo works with the company of every demo layout, so each print entry of
-- the host's menus reaches its demo documents through its window.
INSERT INTO MERIX.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA)
SELECT 'ANA', E.CODIGO_EMPRESA
  FROM MERIX_FIS.EMPRESA E
 WHERE E.CODIGO_EMPRESA IN (3, 7, 341, 342, 343, 344, 345, 350, 351, 352, 353, 354, 355, 356, 357, 360, 361, 362, 363,
                            365, 366, 367, 368, 369, 370, 371, 380, 390, 391, 420, 421, 430, 431, 630, 631, 633, 635,
                            636, 640, 641, 642, 643, 644, 645, 646, 647, 648, 649)
   AND NOT EXISTS (SELECT 1 FROM MERIX.USUARIO_EMPRESA U WHERE U.USERNAME = 'ANA' AND U.CODIGO_EMPRESA = E.CODIGO_EMPRESA);
