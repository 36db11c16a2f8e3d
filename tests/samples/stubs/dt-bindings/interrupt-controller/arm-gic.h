/* cust_eint.dtsi includes this file, but uses nothing of it. */
