CRSN id 'P1' nm 'Upper river' ci 'R1' lc 1000 crsn
CRSN id 'P2' nm 'Lower river' ci 'R2' lc 1500 crsn
CRSN id 'P3' nm 'River mouth' ci 'R2' lc 4500 crsn
CRSN id 'P4' nm 'Polder canal' ci 'R3' lc 750 crsn
